/*
 * Implements Value's accessors, conversions, printing and equality over its variant. Each accessor
 * checks the held alternative and answers a neutral result for any other. Those answers are
 * references to function-local statics, so they outlive the call. Characters share the Int
 * alternative and are told apart by the kCharacterBits width. Arrays and dictionaries are shared
 * through shared_ptr, and the mutable accessors clone them on the first change.
 */
#include "platform/foundation/Value.h"

#include <cstdio>

#include "platform/foundation/Text.h"

namespace kv {

namespace {
// A static empty lets the reference-returning accessors answer something that stays valid after
// the call.
const std::string& emptyText() {
    static const std::string s;
    return s;
}
const Value& noneValue() {
    static const Value v;
    return v;
}
}  // namespace

int Value::bits() const {
    // A character's width is the marker -16, which is reported as 0, the same as other kinds that
    // have no width.
    if (auto* i = std::get_if<Int>(&v_)) return i->bits == kCharacterBits ? 0 : i->bits;
    if (auto* r = std::get_if<Real>(&v_)) return r->bits;
    return 0;
}

bool Value::asBool() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(v_);
        case Kind::Integer: return std::get<Int>(v_).v != 0;
        case Kind::Real: return std::get<Real>(v_).v != 0;
        case Kind::Decimal: return !std::get<kv::Decimal>(v_).isZero();
        case Kind::Char: return std::get<Int>(v_).v != 0;
        default: return false;
    }
}

int64_t Value::asInteger() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Kind::Integer: return std::get<Int>(v_).v;
        case Kind::Real: return static_cast<int64_t>(std::get<Real>(v_).v);
        case Kind::Decimal: return std::get<kv::Decimal>(v_).toInt64();
        // The cast to char16_t makes the result the unit's value, from 0 to 65535.
        case Kind::Char: return static_cast<char16_t>(std::get<Int>(v_).v);
        default: return 0;
    }
}

double Value::asReal() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Kind::Integer: return static_cast<double>(std::get<Int>(v_).v);
        case Kind::Real: return std::get<Real>(v_).v;
        case Kind::Decimal: return std::get<kv::Decimal>(v_).toDouble();
        case Kind::Char: return static_cast<char16_t>(std::get<Int>(v_).v);
        // A Date converts to seconds since 1970; asInteger gives 0 for a Date.
        case Kind::Date: return std::get<kv::Date>(v_).timeIntervalSince1970();
        default: return 0;
    }
}

kv::Decimal Value::asDecimal() const {
    switch (kind()) {
        case Kind::Decimal: return std::get<kv::Decimal>(v_);
        case Kind::Integer: return kv::Decimal(std::get<Int>(v_).v);
        case Kind::Real: return kv::Decimal::fromDouble(std::get<Real>(v_).v);
        case Kind::Bool: return kv::Decimal(std::get<bool>(v_) ? 1 : 0);
        // Char and Date are not converted here and give a default Decimal, unlike asInteger and
        // asReal, which read a character's unit.
        default: return kv::Decimal();
    }
}

char16_t Value::asChar() const { return kind() == Kind::Char ? static_cast<char16_t>(std::get<Int>(v_).v) : 0; }

kv::Date Value::asDate() const {
    if (auto* d = std::get_if<kv::Date>(&v_)) return *d;
    return kv::Date();
}

const std::string& Value::asText() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return emptyText();
}

const kv::Bytes& Value::bytes() const {
    static const kv::Bytes empty;
    if (auto* b = std::get_if<std::shared_ptr<kv::Bytes>>(&v_)) return **b;
    return empty;
}

const kv::Array& Value::array() const {
    static const kv::Array empty;
    if (auto* a = std::get_if<std::shared_ptr<kv::Array>>(&v_)) return **a;
    return empty;
}

const kv::Dictionary& Value::dictionary() const {
    static const kv::Dictionary empty;
    if (auto* d = std::get_if<std::shared_ptr<kv::Dictionary>>(&v_)) return **d;
    return empty;
}

kv::Array& Value::mutableArray() {
    // Copy on write: a shared array (use_count above 1) is cloned first, so copies made earlier
    // keep their contents. For example, after b = a, a.mutableArray().push_back(x) leaves b
    // unchanged.
    auto* a = std::get_if<std::shared_ptr<kv::Array>>(&v_);
    if (!a) {
        // Any other kind, a dictionary included, is replaced by an empty array and the old value
        // is dropped.
        v_ = std::make_shared<kv::Array>();
        a = std::get_if<std::shared_ptr<kv::Array>>(&v_);
    } else if (a->use_count() > 1) {
        *a = std::make_shared<kv::Array>(**a);
    }
    return **a;
}

kv::Dictionary& Value::mutableDictionary() {
    auto* d = std::get_if<std::shared_ptr<kv::Dictionary>>(&v_);
    if (!d) {
        // As for arrays, a value of another kind is discarded for an empty dictionary.
        v_ = std::make_shared<kv::Dictionary>();
        d = std::get_if<std::shared_ptr<kv::Dictionary>>(&v_);
    } else if (d->use_count() > 1) {
        *d = std::make_shared<kv::Dictionary>(**d);
    }
    return **d;
}

// Works on any kind, since dictionary() answers an empty map for anything that is no dictionary.
// The none answer is a static, so the reference stays valid.
const Value& Value::operator[](const std::string& key) const {
    const auto& d = dictionary();
    auto it = d.find(key);
    return it == d.end() ? noneValue() : it->second;
}

const ObjectPtr& Value::object() const {
    static const ObjectPtr none;
    if (auto* o = std::get_if<ObjectPtr>(&v_)) return *o;
    return none;
}

std::string Value::toString() const {
    switch (kind()) {
        case Kind::None: return "(none)";
        case Kind::Bool: return std::get<bool>(v_) ? "true" : "false";
        case Kind::Integer: return std::to_string(std::get<Int>(v_).v);
        case Kind::Real: {
            char buf[64];
            // %.17g prints enough digits to read the same double back, so 0.1 shows as
            // 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", std::get<Real>(v_).v);
            return buf;
        }
        case Kind::Decimal: return std::get<kv::Decimal>(v_).toString();
        case Kind::Text: return std::get<std::string>(v_);
        // The unit goes through toUtf8, so a surrogate character prints in its three-byte form.
        case Kind::Char: return text::toUtf8(std::u16string(1, asChar()));
        case Kind::Date: return std::get<kv::Date>(v_).toString();
        case Kind::Bytes: return "<" + std::to_string(bytes().size()) + " bytes>";
        case Kind::Array: {
            std::string s = "(";
            bool first = true;
            for (auto& e : array()) {
                if (!first) s += ", ";
                first = false;
                s += e.toString();
            }
            return s + ")";
        }
        case Kind::Dictionary: {
            std::string s = "{";
            bool first = true;
            for (auto& [k, e] : dictionary()) {
                if (!first) s += "; ";
                first = false;
                s += k + " = " + e.toString();
            }
            return s + "}";
        }
        // An Object-kind Value never holds a null pointer, because the constructor stores only
        // non-null ones.
        case Kind::Object: return object()->toString();
    }
    return "";
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) {
        // Numbers of different widths or kinds compare by value.
        if (a.isNumber() && b.isNumber() && a.kind() != Value::Kind::Bool && b.kind() != Value::Kind::Bool) {
            // Example: Value(1) against Value(1.0) compares their Decimal forms. Bool against
            // Integer, or Char against Integer, differs by kind and answers false, since Char is
            // not a number.
            return a.asDecimal() == b.asDecimal();
        }
        return false;
    }
    // Same kind with different widths, such as Value(1) and Value::integer(1, 64), reaches this
    // switch, where only the held numbers are compared.
    switch (a.kind()) {
        case Value::Kind::None: return true;
        case Value::Kind::Bool: return std::get<bool>(a.v_) == std::get<bool>(b.v_);
        case Value::Kind::Integer: return std::get<Value::Int>(a.v_).v == std::get<Value::Int>(b.v_).v;
        case Value::Kind::Real: return std::get<Value::Real>(a.v_).v == std::get<Value::Real>(b.v_).v;
        case Value::Kind::Decimal: return std::get<kv::Decimal>(a.v_) == std::get<kv::Decimal>(b.v_);
        case Value::Kind::Text: return std::get<std::string>(a.v_) == std::get<std::string>(b.v_);
        case Value::Kind::Char: return a.asChar() == b.asChar();
        case Value::Kind::Date: return std::get<kv::Date>(a.v_) == std::get<kv::Date>(b.v_);
        case Value::Kind::Bytes: return a.bytes() == b.bytes();
        case Value::Kind::Array: return a.array() == b.array();
        case Value::Kind::Dictionary: return a.dictionary() == b.dictionary();
        // Objects compare by pointer identity, not by contents.
        case Value::Kind::Object: return a.object() == b.object();
    }
    return false;
}

}  // namespace kv
