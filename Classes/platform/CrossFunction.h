#pragma once

#include <string>
#include <vector>

#include "vh/host/HostValue.h"

// The generic call shapes of the bridge to the host activity. Each shape calls one static method of the
// host activity class, named first, with a fixed JNI-style signature. When the host lacks the method the
// call is skipped silently and yields false or "".
class CrossFunction {
  public:
    // The host activity class every host method is looked up in (JNI form, slashes).
    static constexpr const char* HOST_CLASS = "com/volleyhold/game/AppActivity";

    // Calls the host method `name` of `signature` with `args` and returns its result; an empty value,
    // without a call, when the host lacks the method. Every shape below, and any other signature, goes
    // through it.
    static vh::HostValue callHost(const std::string& name, const char* signature,
                                  const std::vector<vh::HostValue>& args);

    // "()V"
    static void crossAndroid_void(const std::string& name);
    // "()Z": the host's boolean; false when the method is absent.
    static bool crossAndroid_bool(const std::string& name);
    // "()Ljava/lang/String;": the host's string; "" when absent or when the host gives none.
    static std::string crossAndroid_string(const std::string& name);
    // "(Ljava/lang/String;)V"
    static void crossAndroid_void_S1(const std::string& name, const std::string& a);
    // "(Ljava/lang/String;Ljava/lang/String;)V"
    static void crossAndroid_void_S2(const std::string& name, const std::string& a, const std::string& b);
    // "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"
    static void crossAndroid_void_S3(const std::string& name, const std::string& a, const std::string& b,
                                     const std::string& c);
    // "(Ljava/lang/String;)Ljava/lang/String;": the host's string; "" when absent or when the host gives
    // none.
    static std::string crossAndroid_string_S1(const std::string& name, const std::string& a);
};
