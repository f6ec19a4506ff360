/*
 * Stores a tagged value and converts it on request. The type tag decides which union member,
 * string or owned container is meaningful, so constructors, copies and moves set the tag together
 * with its storage. Scalar conversions switch on the tag and fall back to an empty result, while
 * the container accessors go by the pointers. Lists and dictionaries are owned by a single value,
 * and copying one copies the whole tree below it.
 */
#include "vh/base/Value.h"

#include <cstdio>
#include <cstdlib>

#include "vh/base/NumberCast.h"

namespace vh {

namespace {

// The const accessors return references to these, so a caller can keep the reference without
// owning a container.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Shortest text that reads back as the same number.
std::string formatNumber(double v, int digits) {
    char buffer[64];
    // Tries growing precision until the text parses back equal: 1234.5 fails with one to four
    // digits and returns "1234.5" at five.
    for (int precision = 1; precision <= digits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
        if (std::strtod(buffer, nullptr) == v) {
            return buffer;
        }
    }
    // Reached when no tried precision compares equal; NaN ends here because it never equals
    // itself.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
    return buffer;
}

}  // namespace

const Value Value::Null;

Value::Value(bool v) : _type(Type::BOOLEAN) {
    _number.boolValue = v;
}
Value::Value(int v) : _type(Type::INTEGER) {
    _number.intValue = v;
}
Value::Value(float v) : _type(Type::FLOAT) {
    _number.floatValue = v;
}
Value::Value(double v) : _type(Type::DOUBLE) {
    _number.doubleValue = v;
}
// A null pointer becomes an empty string, still of type STRING.
Value::Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
Value::Value(std::string v) : _type(Type::STRING), _string(std::move(v)) {}
Value::Value(ValueVector v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

Value::Value(Value&& other) noexcept
    : _type(other._type),
      _number(other._number),
      _string(std::move(other._string)),
      _vector(std::move(other._vector)),
      _map(std::move(other._map)) {
    // The pointers have just been emptied, so the tag must follow; a source still tagged VECTOR or
    // MAP would make operator== dereference null.
    other._type = Type::NONE;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before this value changes, so assigning a list one of its own
        // elements works, and a failed allocation leaves the old value intact.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        _type = other._type;
        _number = other._number;
        _string = std::move(other._string);
        _vector = std::move(other._vector);
        _map = std::move(other._map);
        other._type = Type::NONE;
    }
    return *this;
}

Value::~Value() = default;

void Value::copyFrom(const Value& other) {
    _type = other._type;
    _number = other._number;
    _string = other._string;
    // Copying the container copies its elements through this same function, so nested lists and
    // dictionaries are duplicated too and later edits do not show in the source.
    _vector = other._vector ? std::make_unique<ValueVector>(*other._vector) : nullptr;
    _map = other._map ? std::make_unique<ValueMap>(*other._map) : nullptr;
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _number.boolValue;
        case Type::INTEGER:
            return _number.intValue != 0;
        case Type::FLOAT:
            return _number.floatValue != 0;
        case Type::DOUBLE:
            return _number.doubleValue != 0;
        case Type::STRING:
            // The match is exact and case-sensitive: "", "0" and "false" are false, while "0.0"
            // and "False" count as true.
            return !(_string.empty() || _string == "0" || _string == "false");
        case Type::NONE:
        case Type::VECTOR:
        case Type::MAP:
            return false;
    }
    return false;
}

int Value::asInt() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _number.boolValue ? 1 : 0;
        case Type::INTEGER:
            return _number.intValue;
        case Type::FLOAT:
            return toIntSaturated(_number.floatValue);
        case Type::DOUBLE:
            return toIntSaturated(_number.doubleValue);
        case Type::STRING:
            // Reads the leading decimal integer, so "12.7" gives 12 and "abc" gives 0. strtol
            // limits itself to long's range; the saturating cast then narrows to int where long is
            // wider.
            return toIntSaturated(static_cast<double>(std::strtol(_string.c_str(), nullptr, 10)));
        case Type::NONE:
        case Type::VECTOR:
        case Type::MAP:
            return 0;
    }
    return 0;
}

float Value::asFloat() const {
    // Goes through double, so one switch serves both; integers beyond 24 bits may be rounded, as
    // 16777217 becomes 16777216.
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _number.boolValue ? 1 : 0;
        case Type::INTEGER:
            return _number.intValue;
        case Type::FLOAT:
            return _number.floatValue;
        case Type::DOUBLE:
            return _number.doubleValue;
        case Type::STRING:
            // Parses the longest numeric prefix and ignores the rest; text that does not start
            // with a number gives 0.
            return std::strtod(_string.c_str(), nullptr);
        case Type::NONE:
        case Type::VECTOR:
        case Type::MAP:
            return 0;
    }
    return 0;
}

std::string Value::asString() const {
    switch (_type) {
        case Type::BOOLEAN:
            return _number.boolValue ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(_number.intValue);
        case Type::FLOAT:
            // Nine significant digits identify any float and seventeen any double, hence the two
            // limits.
            return formatNumber(_number.floatValue, 9);
        case Type::DOUBLE:
            return formatNumber(_number.doubleValue, 17);
        case Type::STRING:
            return _string;
        case Type::NONE:
        case Type::VECTOR:
        case Type::MAP:
            return "";
    }
    return "";
}

const ValueVector& Value::asValueVector() const {
    return _vector ? *_vector : kEmptyVector;
}

// Overload resolution picks this version for any non-const value, even when the caller means just
// to read: a string or number accessed this way loses its content. Read through a const reference
// to keep it.
ValueVector& Value::asValueVector() {
    if (!_vector) {
        *this = Value(ValueVector());
    }
    return *_vector;
}

const ValueMap& Value::asValueMap() const {
    return _map ? *_map : kEmptyMap;
}

// As with the list version, a non-const value that holds no dictionary is replaced, not merely
// viewed as empty.
ValueMap& Value::asValueMap() {
    if (!_map) {
        *this = Value(ValueMap());
    }
    return *_map;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place here: Value(1) and Value(1.0f) differ although both read as 1.
    if (_type != other._type) {
        return false;
    }
    switch (_type) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return _number.boolValue == other._number.boolValue;
        case Type::INTEGER:
            return _number.intValue == other._number.intValue;
        case Type::FLOAT:
            return _number.floatValue == other._number.floatValue;
        case Type::DOUBLE:
            return _number.doubleValue == other._number.doubleValue;
        case Type::STRING:
            return _string == other._string;
        case Type::VECTOR:
            // The tag guarantees a container on both sides; comparison then recurses through the
            // elements.
            return *_vector == *other._vector;
        case Type::MAP:
            return *_map == *other._map;
    }
    return false;
}

}  // namespace vh
