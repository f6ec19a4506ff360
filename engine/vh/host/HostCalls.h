#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "vh/host/HostValue.h"

namespace vh {

// A host method: takes the call's arguments in order and returns its result (nothing for "V").
using HostMethod = std::function<HostValue(const std::vector<HostValue>&)>;

// The host-call facility: the static methods of the host app, registered by the host and found by class
// name, method name and JNI-style signature ("(Ljava/lang/String;FII)V"). Signatures may use the types
// Z (bool), I (int), F (float), Ljava/lang/String; (string) and, as the result only, V (nothing); a call
// is checked against its signature. Main thread only.
class HostCalls {
  public:
    HostCalls(const HostCalls&) = delete;
    HostCalls& operator=(const HostCalls&) = delete;

    // The one registry (created on first use).
    static HostCalls* getInstance();

    // Registers (or replaces) the method under the three names; false, with a log line, when the
    // signature is malformed or uses a type a host call cannot carry.
    bool registerStaticMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, HostMethod method);
    // The registered method, or null with the log line "HOSTCALL: [class.method signature] not found".
    const HostMethod* findStaticMethod(const std::string& className, const std::string& methodName,
                                       const std::string& signature) const;
    // Calls the method and returns its result as the signature's result type (an absent or mistyped
    // result becomes 0 / 0.0f / false / ""). Nothing happens, and nothing is returned, when the method
    // is not found or `args` does not match the signature (logged).
    HostValue callStaticMethod(const std::string& className, const std::string& methodName,
                               const std::string& signature, const std::vector<HostValue>& args = {});
    // Forgets every method (tests install their own fakes).
    void unregisterAll();

  private:
    HostCalls() = default;

    struct Entry {
        std::vector<HostValue::Type> parameters;
        HostValue::Type result;
        HostMethod method;
    };
    using Key = std::tuple<std::string, std::string, std::string>;

    const Entry* findEntry(const std::string& className, const std::string& methodName,
                           const std::string& signature) const;

    std::map<Key, Entry> _methods;
};

}  // namespace vh
