#pragma once

#include "vh/host/JniTypes.h"

// The game's native entry points, exported under the JNI naming rule of the host activity class
// com.volleyhold.game.AppActivity. The host calls them on the game's main thread once a purchase has
// gone through; they take no lock. The environment and class handles are not used.
extern "C" {
// Credits `amount` gold to the player and to the saved gold (GameSaveManage::saveGoldCoin).
void Java_com_volleyhold_game_AppActivity_setGold(JNIEnv* env, jclass cls, jint amount);
// Credits `amount` magic stones to the player and to the saved stones (GameSaveManage::saveStone).
void Java_com_volleyhold_game_AppActivity_setDiamond(JNIEnv* env, jclass cls, jint amount);
}
