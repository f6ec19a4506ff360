#pragma once

#include <string>

namespace vh {

// One argument or result of a host call: nothing, a string, an int, a float or a bool.
// Reading it as another type gives that type's empty value (0, 0.0f, false, ""), never a guess.
class HostValue {
  public:
    enum class Type { NONE, STRING, INT, FLOAT, BOOL };

    // Implicit on purpose: argument lists read as `{"level 3", 1.99f, 500, 0}`.
    HostValue() = default;
    HostValue(const char* value) : _type(Type::STRING), _string(value ? value : "") {}
    HostValue(std::string value) : _type(Type::STRING), _string(std::move(value)) {}
    HostValue(int value) : _type(Type::INT), _int(value) {}
    HostValue(float value) : _type(Type::FLOAT), _float(value) {}
    HostValue(bool value) : _type(Type::BOOL), _bool(value) {}

    Type getType() const { return _type; }
    bool isNone() const { return _type == Type::NONE; }

    // The string held, or "" for any other type.
    const std::string& asString() const;
    // The int held, or 0.
    int asInt() const { return _type == Type::INT ? _int : 0; }
    // The float held, or 0.
    float asFloat() const { return _type == Type::FLOAT ? _float : 0.0f; }
    // The bool held, or false.
    bool asBool() const { return _type == Type::BOOL && _bool; }

    bool operator==(const HostValue& other) const;

  private:
    Type _type = Type::NONE;
    std::string _string;
    int _int = 0;
    float _float = 0.0f;
    bool _bool = false;
};

}  // namespace vh
