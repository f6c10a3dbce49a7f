#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The item of every chooser and pick list: what is shown (a title and a
// second line), what is chosen, and whether it is ticked.
class CETitleValue : public kv::Object {
public:
    CETitleValue() = default;
    CETitleValue(std::string title, kv::Value value);

    static std::shared_ptr<CETitleValue> initWithTitle(const std::string& title, const kv::Value& value);

    const std::string& Title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const kv::Value& Value() const { return value_; }
    void setValue(const kv::Value& value) { value_ = value; }
    const std::string& Label() const { return label_; }
    void setLabel(const std::string& label) { label_ = label; }
    bool Checked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }

    std::string toString() const override { return title_; }

private:
    std::string title_;
    kv::Value value_;
    std::string label_;
    bool checked_ = false;
};

using CETitleValuePtr = std::shared_ptr<CETitleValue>;
