/*
 * Turns each call shape into a JNI signature and an argument list, and sends both through
 * callHost, which looks the method up before calling it. The shapes differ only in signature and
 * in how they convert the returned value.
 */
#include "platform/CrossFunction.h"

#include "vh/host/HostCalls.h"

vh::HostValue CrossFunction::callHost(const std::string& name, const char* signature,
                                      const std::vector<vh::HostValue>& args) {
    vh::HostCalls* calls = vh::HostCalls::getInstance();
    if (!calls->findStaticMethod(HOST_CLASS, name, signature)) {
        return {};
    }
    return calls->callStaticMethod(HOST_CLASS, name, signature, args);
}

void CrossFunction::crossAndroid_void(const std::string& name) {
    callHost(name, "()V", {});
}

bool CrossFunction::crossAndroid_bool(const std::string& name) {
    // False has two meanings here: the host answered false, or it has no such method. A caller
    // cannot tell them apart.
    return callHost(name, "()Z", {}).asBool();
}

std::string CrossFunction::crossAndroid_string(const std::string& name) {
    return callHost(name, "()Ljava/lang/String;", {}).asString();
}

void CrossFunction::crossAndroid_void_S1(const std::string& name, const std::string& a) {
    callHost(name, "(Ljava/lang/String;)V", {a});
}

void CrossFunction::crossAndroid_void_S2(const std::string& name, const std::string& a,
                                         const std::string& b) {
    // The argument list must match the signature in number and order: two String parameters, so
    // two values, a first.
    callHost(name, "(Ljava/lang/String;Ljava/lang/String;)V", {a, b});
}

void CrossFunction::crossAndroid_void_S3(const std::string& name, const std::string& a, const std::string& b,
                                         const std::string& c) {
    callHost(name, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {a, b, c});
}

std::string CrossFunction::crossAndroid_string_S1(const std::string& name, const std::string& a) {
    return callHost(name, "(Ljava/lang/String;)Ljava/lang/String;", {a}).asString();
}
