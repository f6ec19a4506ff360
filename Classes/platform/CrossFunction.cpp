#include "platform/CrossFunction.h"

#include <vector>

#include "vh/host/HostCalls.h"

namespace {

// Calls the host method when the host has it; nothing (an empty value) when it does not.
vh::HostValue callHost(const std::string& name, const char* signature,
                       const std::vector<vh::HostValue>& args) {
    vh::HostCalls* calls = vh::HostCalls::getInstance();
    if (!calls->findStaticMethod(CrossFunction::HOST_CLASS, name, signature)) {
        return {};
    }
    return calls->callStaticMethod(CrossFunction::HOST_CLASS, name, signature, args);
}

}  // namespace

void CrossFunction::crossAndroid_void(const std::string& name) {
    callHost(name, "()V", {});
}

bool CrossFunction::crossAndroid_bool(const std::string& name) {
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
    callHost(name, "(Ljava/lang/String;Ljava/lang/String;)V", {a, b});
}

void CrossFunction::crossAndroid_void_S3(const std::string& name, const std::string& a, const std::string& b,
                                         const std::string& c) {
    callHost(name, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {a, b, c});
}

std::string CrossFunction::crossAndroid_string_S1(const std::string& name, const std::string& a) {
    return callHost(name, "(Ljava/lang/String;)Ljava/lang/String;", {a}).asString();
}
