/*
 * Gives storage and a zero or false starting value to the state that scenes and battle objects
 * share; the constant initial values are in place before any dynamic initialiser runs.
 */
#include "core/Param.h"

int Param::stage = 0;
int Param::playstage = 0;
int Param::gold = 0;
int Param::stone = 0;
int Param::costCoin = 0;
int Param::costStone = 0;
int Param::totalKills = 0;

int Param::stagekills = 0;
bool Param::isWin = false;
bool Param::isGameEnd = false;
int Param::lifePercent = 0;
int Param::comboNums = 0;
int Param::comboPreTime = 0;
int Param::totalSectionPoint = 0;
bool Param::missonPause = false;
int Param::missonTotalTime = 0;

int Param::fatalBlow_rate = 0;
int Param::multi_power = 0;
int Param::powerShot_dis = 0;
int Param::atkSpd_decRate = 0;

bool Param::isFirstRunMaingame = false;
