/*
 * Implements DOBase by deferring to its class's DOClass field table: the class name, serial
 * version id, reading and by-name field access all go through doClass(). The static helpers
 * convert between kv::Value and optional typed values for the subclasses' getters and setters.
 */
#include "j2c/DOBase.h"

#include "j2c/DOClass.h"
#include "j2c/J2CDataInputStream.h"

const DOClass& DOBase::Class() {
    // Serial version 0, no superclass, no factory and no fields.
    static const DOClass c("DOBase", 0, nullptr, nullptr, {});
    return c;
}

std::string DOBase::className() const { return doClass().name(); }

void DOBase::readWithJ2CDataInputStream(J2CDataInputStream& in) { doClass().readFields(in, *this); }

int16_t DOBase::getSerialVersionId() const { return doClass().serialVersionId(); }

kv::Value DOBase::valueForKey(std::string_view name) const {
    const DOField* f = doClass().fieldNamed(name);
    if (!f) return {};
    // A field that is still none answers its field default: a Plain Int32 field reads as a 32-bit
    // 0, while a field held in any other way stays none.
    const kv::Value& v = f->of(*this);
    return v.isNone() ? f->defaultValue() : v;
}

bool DOBase::setValueForKey(std::string_view name, kv::Value value) {
    const DOField* f = doClass().fieldNamed(name);
    if (!f) return false;
    // Stores the value as given; it is not checked against the field's wire type.
    f->of(*this) = std::move(value);
    return true;
}

std::optional<std::string> DOBase::textOf(const kv::Value& v) {
    if (const std::string* s = v.text()) return *s;
    return std::nullopt;
}

std::optional<bool> DOBase::boolOf(const kv::Value& v) {
    if (v.isBool()) return v.asBool();
    return std::nullopt;
}

std::optional<int64_t> DOBase::integerOf(const kv::Value& v) {
    if (v.isInteger()) return v.asInteger();
    return std::nullopt;
}

std::optional<double> DOBase::realOf(const kv::Value& v) {
    // An integer is also accepted and answered as a real.
    if (v.isReal() || v.isInteger()) return v.asReal();
    return std::nullopt;
}

std::optional<kv::Date> DOBase::dateOf(const kv::Value& v) {
    if (v.isDate()) return v.asDate();
    return std::nullopt;
}

kv::Value DOBase::boxBool(std::optional<bool> b) { return b ? kv::Value(*b) : kv::Value(); }

kv::Value DOBase::boxInteger(std::optional<int64_t> i, int bits) {
    // bits sets the width of the boxed integer, as in the Int8 or Int16 field defaults.
    return i ? kv::Value::integer(*i, bits) : kv::Value();
}

kv::Value DOBase::boxReal(std::optional<double> d) { return d ? kv::Value::real(*d, 64) : kv::Value(); }

kv::Value DOBase::boxDate(std::optional<kv::Date> d) { return d ? kv::Value(*d) : kv::Value(); }
