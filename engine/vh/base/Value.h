#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vh {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// A property-list value: nothing, a bool, a number, a string, a list or a dictionary.
// Conversions are lenient as game data expects: numbers convert to each other and to and from their
// decimal text, "true"/"false" and numbers convert to bool; a failed conversion gives 0, false or "".
// asInt saturates numbers outside int's range and gives 0 for NaN.
class Value {
  public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // Numbers as their shortest decimal text, bools as "true"/"false"; lists and maps give "".
    std::string asString() const;
    // The list, or an empty list for any other type.
    const ValueVector& asValueVector() const;
    // The list to edit; a value of any other type first becomes an empty list.
    ValueVector& asValueVector();
    // The dictionary, or an empty dictionary for any other type.
    const ValueMap& asValueMap() const;
    // The dictionary to edit; a value of any other type first becomes an empty dictionary.
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

  private:
    void reset();
    void copyFrom(const Value& other);

    Type _type = Type::NONE;
    union {
        bool boolValue;
        int intValue;
        float floatValue;
        double doubleValue;
    } _number{};
    std::string _string;
    std::unique_ptr<ValueVector> _vector;  // owning; set only for VECTOR
    std::unique_ptr<ValueMap> _map;        // owning; set only for MAP
};

}  // namespace vh
