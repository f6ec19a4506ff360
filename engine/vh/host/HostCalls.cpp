/*
 * Keeps a registry of callable host methods and checks calls against their signatures.
 * Registration parses the signature once into parameter and result types and stores them beside
 * the function under the class, method and signature names. A call looks up that entry, compares
 * the argument types, runs the function and replaces a result of the wrong type. The signature is
 * part of the key, so overloads of one method name live side by side.
 */
#include "vh/host/HostCalls.h"

#include "vh/base/Log.h"

namespace vh {

namespace {

constexpr const char* kStringType = "Ljava/lang/String;";

// Reads one type at `pos` and moves past it; false for a type a host call cannot carry.
bool readType(const std::string& signature, size_t& pos, HostValue::Type& type) {
    // `pos` may equal the size but not exceed it, or compare throws; at the end nothing matches
    // and the check below returns false.
    if (signature.compare(pos, std::char_traits<char>::length(kStringType), kStringType) == 0) {
        pos += std::char_traits<char>::length(kStringType);
        type = HostValue::Type::STRING;
        return true;
    }
    if (pos >= signature.size()) {
        return false;
    }
    switch (signature[pos]) {
        case 'Z':
            type = HostValue::Type::BOOL;
            break;
        case 'I':
            type = HostValue::Type::INT;
            break;
        case 'F':
            type = HostValue::Type::FLOAT;
            break;
        case 'V':
            type = HostValue::Type::NONE;
            break;
        default:
            return false;
    }
    ++pos;
    return true;
}

// Splits "(args)result" into parameter types and the result type; false when malformed.
bool parseSignature(const std::string& signature, std::vector<HostValue::Type>& parameters,
                    HostValue::Type& result) {
    if (signature.empty() || signature[0] != '(') {
        return false;
    }
    // "(Ljava/lang/String;I)V" yields the parameters STRING and INT and the result NONE. On
    // failure `parameters` may be partly filled, so callers must discard it.
    size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        HostValue::Type type;
        // readType accepts V anywhere, so a parameter of that type has to be refused here.
        if (!readType(signature, pos, type) || type == HostValue::Type::NONE) {
            return false;
        }
        parameters.push_back(type);
    }
    // The text ended without a closing parenthesis.
    if (pos >= signature.size()) {
        return false;
    }
    ++pos;
    // Exactly one result type must use up the text; "()VI" fails because a character is left over.
    return readType(signature, pos, result) && pos == signature.size();
}

HostValue emptyOf(HostValue::Type type) {
    switch (type) {
        case HostValue::Type::NONE:
            return {};
        case HostValue::Type::STRING:
            return HostValue(std::string());
        case HostValue::Type::INT:
            return HostValue(0);
        case HostValue::Type::FLOAT:
            return HostValue(0.0f);
        case HostValue::Type::BOOL:
            return HostValue(false);
    }
    return {};
}

std::string describe(const std::string& className, const std::string& methodName,
                     const std::string& signature) {
    return className + "." + methodName + " " + signature;
}

}  // namespace

HostCalls* HostCalls::getInstance() {
    static HostCalls instance;
    return &instance;
}

bool HostCalls::registerStaticMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, HostMethod method) {
    Entry entry;
    // An empty function is refused as well, since calling it later would throw.
    if (!parseSignature(signature, entry.parameters, entry.result) || !method) {
        logError("HOSTCALL: [%s] cannot be registered", describe(className, methodName, signature).c_str());
        return false;
    }
    entry.method = std::move(method);
    // Assignment through operator[] replaces an entry with the same three names.
    _methods[Key(className, methodName, signature)] = std::move(entry);
    return true;
}

const HostCalls::Entry* HostCalls::findEntry(const std::string& className, const std::string& methodName,
                                             const std::string& signature) const {
    const auto found = _methods.find(Key(className, methodName, signature));
    if (found == _methods.end()) {
        log("HOSTCALL: [%s] not found", describe(className, methodName, signature).c_str());
        return nullptr;
    }
    // Points into the map: adding other methods leaves it valid, but unregisterAll ends its life
    // and registering the same key again changes what it points to.
    return &found->second;
}

const HostMethod* HostCalls::findStaticMethod(const std::string& className, const std::string& methodName,
                                              const std::string& signature) const {
    const Entry* entry = findEntry(className, methodName, signature);
    return entry ? &entry->method : nullptr;
}

HostValue HostCalls::callStaticMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, const std::vector<HostValue>& args) {
    const Entry* entry = findEntry(className, methodName, signature);
    if (!entry) {
        return {};
    }
    // The count is compared first, so the loop never indexes past the parameters. Types must match
    // exactly: an int passed for F is rejected, not converted.
    bool matches = args.size() == entry->parameters.size();
    for (size_t i = 0; matches && i < args.size(); ++i) {
        matches = args[i].getType() == entry->parameters[i];
    }
    if (!matches) {
        logError("HOSTCALL: [%s] called with arguments that do not match",
                 describe(className, methodName, signature).c_str());
        return {};
    }
    // Taken before the call because the method may erase its own entry, after which `entry` must
    // not be read.
    const HostValue::Type resultType = entry->result;
    // A copy, so a method that changes the registry while it runs does not pull itself from under its feet.
    const HostMethod method = entry->method;
    const HostValue result = method(args);
    return result.getType() == resultType ? result : emptyOf(resultType);
}

void HostCalls::unregisterAll() {
    // Pointers obtained from findStaticMethod dangle after this.
    _methods.clear();
}

}  // namespace vh
