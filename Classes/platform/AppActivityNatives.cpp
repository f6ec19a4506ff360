/*
 * Forwards the host's amounts to the save store; Java finds these functions by exact name, so keep
 * the names.
 */
#include "platform/AppActivityNatives.h"

#include "core/GameSaveManage.h"

extern "C" {

void Java_com_volleyhold_game_AppActivity_setGold(JNIEnv*, jclass, jint amount) {
    GameSaveManage::getInstance()->saveGoldCoin(amount);
}

void Java_com_volleyhold_game_AppActivity_setDiamond(JNIEnv*, jclass, jint amount) {
    GameSaveManage::getInstance()->saveStone(amount);
}
}
