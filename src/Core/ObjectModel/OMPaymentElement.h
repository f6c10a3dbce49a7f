#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMPaymentNode.h"

class DOInputParameters;
class OMPaymentProfile;
using OMPaymentProfilePtr = std::shared_ptr<OMPaymentProfile>;

// One input of a payable item (table "paymentelements"). Its ServerSideId is
// the parameter name of the payment commands; Value, the text the customer
// typed, lives in memory only.
class OMPaymentElement : public OMPaymentNode {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // An element of a download in the profile; absent lengths give 0.
    static std::shared_ptr<OMPaymentElement> initWithDataObject(const DOInputParameters& object,
                                                                const OMPaymentProfilePtr& profile);

    const OMPaymentProfilePtr& PaymentProfile() const { return paymentProfile_; }
    void setPaymentProfile(const OMPaymentProfilePtr& profile) { paymentProfile_ = profile; }
    // The greatest and least length of the typed value.
    int32_t ValueMaxSize() const { return valueMaxSize_; }
    void setValueMaxSize(int32_t size) { valueMaxSize_ = size; }
    int32_t ValueMinSize() const { return valueMinSize_; }
    void setValueMinSize(int32_t size) { valueMinSize_ = size; }
    // The kinds the catalogue gives the value ("NUMERIC", "TEXT"), as the
    // server lists them, joined by ","; "" when it names none.
    const std::string& InputStyle() const { return inputStyle_; }
    void setInputStyle(const std::string& style) { inputStyle_ = style; }
    // Whether the value is text (letters too); otherwise it is digits.
    bool isText() const;
    // Whether the catalogue marks the value protected: it is sent, and never
    // kept with a record of the payment.
    bool IsProtected() const { return isProtected_; }
    void setIsProtected(bool isProtected) { isProtected_ = isProtected; }
    const std::string& Value() const { return value_; }
    void setValue(const std::string& value) { value_ = value; }

private:
    OMPaymentProfilePtr paymentProfile_;
    int32_t valueMaxSize_ = 0;
    int32_t valueMinSize_ = 0;
    std::string inputStyle_;
    bool isProtected_ = false;
    std::string value_;
};

using OMPaymentElementPtr = std::shared_ptr<OMPaymentElement>;
