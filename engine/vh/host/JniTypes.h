#pragma once

#include <cstdint>

// Stand-ins for the JNI types in the signatures of the game's native entry points. The desktop has no
// jni.h; the game defines the entry points with these types and the desktop host calls them with the same
// types, so both sides of the boundary agree. The environment and class handles are opaque and unused
// on the desktop (null there).
struct JNIEnvStandIn;
using JNIEnv = JNIEnvStandIn;
using jclass = void*;
using jint = int32_t;
