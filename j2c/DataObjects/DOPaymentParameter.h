/*
 * Holds one receipt line of a payment answer as five kv::Value fields: the four text fields are
 * set as raw values and read back as optional text through textOf, while the date is boxed on set
 * and unboxed on read.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One titled value of a payment answer.
class DOPaymentParameter : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getId() const { return textOf(id_); }
    std::optional<std::string> getTitle() const { return textOf(title_); }
    std::optional<std::string> getForeignTitle() const { return textOf(foreignTitle_); }
    std::optional<std::string> getValue() const { return textOf(value_); }
    std::optional<kv::Date> getDate() const { return dateOf(date_); }

    void setId(kv::Value v) { id_ = std::move(v); }
    void setTitle(kv::Value v) { title_ = std::move(v); }
    void setForeignTitle(kv::Value v) { foreignTitle_ = std::move(v); }
    void setValue(kv::Value v) { value_ = std::move(v); }
    // Only the date is converted on the way in, through boxDate, and back out through dateOf; the
    // other setters keep the kv::Value they are given.
    void setDate(std::optional<kv::Date> v) { date_ = boxDate(v); }

private:
    kv::Value id_;
    kv::Value title_;
    kv::Value foreignTitle_;
    kv::Value value_;
    kv::Value date_;
};
