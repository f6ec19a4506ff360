#pragma once

#include "vh/host/JniTypes.h"

// The game's two native entry points as the host app sees them: symbols exported by the game under the
// JNI naming rule of the host activity class, called on the game's main thread with the amount bought.
extern "C" {
void Java_com_volleyhold_game_AppActivity_setGold(JNIEnv* env, jclass cls, jint amount);
void Java_com_volleyhold_game_AppActivity_setDiamond(JNIEnv* env, jclass cls, jint amount);
}
