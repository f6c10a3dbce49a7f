/*
 * Holds one payment input value as seven kv::Value fields. The text, flag and length fields read
 * back as optionals. The style list is handed out as the raw kv::Value, because no element class
 * types it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/DataObjects/DOBoxes.h"

// One value the customer enters for a payment.
class DOInputParameters : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getId() const { return textOf(id_); }
    std::optional<std::string> getTitle() const { return textOf(title_); }
    std::optional<std::string> getForeignTitle() const { return textOf(foreignTitle_); }
    // The key is isProtected, but the getter is named getProtected while the setter keeps the Is
    // prefix.
    std::optional<bool> getProtected() const { return boolOf(isProtected_); }
    // None, or the list of whatever each item decoded to.
    const kv::Value& getInputStyle() const { return inputStyle_; }
    // Both limits are Int16 on the wire; boxedInteger<int16_t> and boxInteger with width 16 must
    // stay in step with that.
    std::optional<int16_t> getMaxValueLength() const { return boxedInteger<int16_t>(maxValueLength_); }
    std::optional<int16_t> getMinValueLength() const { return boxedInteger<int16_t>(minValueLength_); }

    void setId(kv::Value v) { id_ = std::move(v); }
    void setTitle(kv::Value v) { title_ = std::move(v); }
    void setForeignTitle(kv::Value v) { foreignTitle_ = std::move(v); }
    void setIsProtected(std::optional<bool> v) { isProtected_ = boxBool(v); }
    // Takes the style list as a raw kv::Value, so its shape is left to the caller.
    void setInputStyle(kv::Value v) { inputStyle_ = std::move(v); }
    void setMaxValueLength(std::optional<int16_t> v) { maxValueLength_ = boxInteger(v, 16); }
    void setMinValueLength(std::optional<int16_t> v) { minValueLength_ = boxInteger(v, 16); }

private:
    kv::Value id_;
    kv::Value title_;
    kv::Value foreignTitle_;
    kv::Value isProtected_;
    kv::Value inputStyle_;
    kv::Value maxValueLength_;
    kv::Value minValueLength_;
};
