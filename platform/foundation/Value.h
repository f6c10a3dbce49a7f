#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Object.h"

namespace kv {

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value>;
using Bytes = std::vector<uint8_t>;

// A dynamic value: none, bool, integer (8, 16, 32 or 64 bits wide), real (32 or
// 64 bits), Decimal, text, character (one UTF-16 unit), Date, bytes, array,
// dictionary or object. Arrays and dictionaries share their storage between
// copies and are copied on the first change.
class Value {
public:
    enum class Kind { None, Bool, Integer, Real, Decimal, Text, Char, Date, Bytes, Array, Dictionary, Object };

    Value() = default;
    Value(std::nullptr_t) {}                                                         // NOLINT
    Value(bool b) : v_(b) {}                                                         // NOLINT
    Value(int i) : v_(Int{i, 32}) {}                                                 // NOLINT
    Value(int64_t i) : v_(Int{i, 64}) {}                                             // NOLINT
    Value(double d) : v_(Real{d, 64}) {}                                             // NOLINT
    Value(const char* s) : v_(std::string(s)) {}                                     // NOLINT
    Value(std::string s) : v_(std::move(s)) {}                                       // NOLINT
    Value(std::string_view s) : v_(std::string(s)) {}                                // NOLINT
    Value(const kv::Decimal& d) : v_(d) {}                                           // NOLINT
    Value(kv::Date d) : v_(d) {}                                                     // NOLINT
    Value(kv::Bytes b) : v_(std::make_shared<kv::Bytes>(std::move(b))) {}            // NOLINT
    Value(kv::Array a) : v_(std::make_shared<kv::Array>(std::move(a))) {}            // NOLINT
    Value(kv::Dictionary d) : v_(std::make_shared<kv::Dictionary>(std::move(d))) {}  // NOLINT
    Value(ObjectPtr o) {                                                             // NOLINT
        if (o) v_ = std::move(o);
    }
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>>>
    Value(std::shared_ptr<T> o) : Value(std::static_pointer_cast<Object>(std::move(o))) {}  // NOLINT

    static Value integer(int64_t i, int bits) {
        Value v;
        v.v_ = Int{i, bits};
        return v;
    }
    static Value real(double d, int bits) {
        Value v;
        v.v_ = Real{d, bits};
        return v;
    }
    static Value character(char16_t c) {
        Value v;
        v.v_ = Int{c, kCharacterBits};
        return v;
    }

    Kind kind() const {
        const size_t i = v_.index();
        if (i == kIntIndex) return std::get_if<Int>(&v_)->bits == kCharacterBits ? Kind::Char : Kind::Integer;
        // The alternatives are the kinds in order, less Char: from Date on
        // they stand one place earlier.
        return static_cast<Kind>(i < kDateIndex ? i : i + 1);
    }
    bool isNone() const { return kind() == Kind::None; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isNumber() const { return isInteger() || isReal() || isBool() || kind() == Kind::Decimal; }
    bool isText() const { return kind() == Kind::Text; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }
    bool isObject() const { return kind() == Kind::Object; }

    // Width in bits of an integer or real; 0 for other kinds.
    int bits() const;

    // Conversions answer a neutral value (false, 0, "", empty) for other kinds.
    bool asBool() const;
    int64_t asInteger() const;
    double asReal() const;
    kv::Decimal asDecimal() const;
    char16_t asChar() const;
    kv::Date asDate() const;

    // The text when this is a text, else nullptr (no conversion).
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    // The text when this is a text, else "".
    const std::string& asText() const;

    const kv::Bytes& bytes() const;
    const kv::Array& array() const;
    const kv::Dictionary& dictionary() const;
    kv::Array& mutableArray();
    kv::Dictionary& mutableDictionary();

    // A dictionary entry, none when absent or when this is no dictionary.
    const Value& operator[](const std::string& key) const;

    const ObjectPtr& object() const;
    template <class T>
    std::shared_ptr<T> objectAs() const {
        return std::dynamic_pointer_cast<T>(object());
    }

    // A readable form for logs and tests.
    std::string toString() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    struct Int {
        int64_t v;
        int bits;
    };
    // A character is held as an integer of this width: with one alternative
    // fewer, the variant's moves, copies and destroys are a switch rather than
    // a call through a table (libstdc++ switches up to eleven), which decoding
    // a long answer feels.
    static constexpr int kCharacterBits = -16;
    static constexpr size_t kIntIndex = 2;
    static constexpr size_t kDateIndex = 6;
    struct Real {
        double v;
        int bits;
    };
    std::variant<std::monostate, bool, Int, Real, kv::Decimal, std::string, kv::Date, std::shared_ptr<kv::Bytes>,
                 std::shared_ptr<kv::Array>, std::shared_ptr<kv::Dictionary>, ObjectPtr>
        v_;
    static_assert(std::variant_size_v<decltype(v_)> <= 11, "see kCharacterBits");
};

}  // namespace kv
