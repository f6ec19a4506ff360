/*
 * Reads a string by reference, with one shared empty string for other types, and compares values
 * by type and content.
 */
#include "vh/host/HostValue.h"

namespace vh {

const std::string& HostValue::asString() const {
    static const std::string empty;
    return _type == Type::STRING ? _string : empty;
}

bool HostValue::operator==(const HostValue& other) const {
    return _type == other._type && _string == other._string && _int == other._int && _float == other._float &&
           _bool == other._bool;
}

}  // namespace vh
