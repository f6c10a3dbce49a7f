#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One row of an information view, read from a row dictionary of a row file.
// Every key is optional; a row that is not a dictionary is an empty row
// (style 0, which draws nothing).
class VWInfoViewItem : public kv::Object {
public:
    // The row styles of the row files.
    static constexpr int32_t kStyleHeader = 1;
    static constexpr int32_t kStyleTitleValue = 2;
    static constexpr int32_t kStyleWideValue = 3;
    static constexpr int32_t kStyleFixedText = 4;

    static std::shared_ptr<VWInfoViewItem> initWithArgs(const kv::Value& row);

    // Key path into the shown entity.
    const std::string& PropertyName() const { return propertyName_; }
    // Arguments of the value's text form; none when the row gives none or an
    // empty dictionary.
    const kv::Value& PropertyArgs() const { return propertyArgs_; }
    bool HasValueProvider() const { return hasValueProvider_; }
    // Whether the row is left out while its value is empty ("HiddenWhenEmpty").
    bool HiddenWhenEmpty() const { return hiddenWhenEmpty_; }
    // Whether the value is a number read left to right (a phone, an IBAN, an
    // account's number), shown as one unbroken run in either direction ("LeftToRight").
    bool LeftToRight() const { return leftToRight_; }
    const std::string& Title() const { return title_; }
    const std::string& Value() const { return value_; }
    int32_t Style() const { return style_; }
    const std::string& Image() const { return image_; }

    std::string toString() const override { return "VWInfoViewItem " + propertyName_; }

private:
    std::string propertyName_;
    kv::Value propertyArgs_;
    bool hasValueProvider_ = false;
    bool hiddenWhenEmpty_ = false;
    bool leftToRight_ = false;
    std::string title_;
    std::string value_;
    int32_t style_ = 0;
    std::string image_;
};

using VWInfoViewItemPtr = std::shared_ptr<VWInfoViewItem>;
