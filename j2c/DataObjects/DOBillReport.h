/*
 * Exposes each bill field as an optional through the DOBase helpers textOf and dateOf, over
 * kv::Value members named in DOBillReport::Class(). Text setters store the given kv::Value
 * unchanged; only the date setter converts, boxing an optional kv::Date.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One paid bill (element of DOBillReports); every identifier is a text.
class DOBillReport : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // Like every getter here, this gives an optional, so callers must handle a field that textOf
    // reports as none.
    std::optional<std::string> getCardPan() const { return textOf(cardPan_); }
    // Returns a string, not a number, because paymentAmount is declared as text in Class(); any
    // parsing into an amount is left to the caller.
    std::optional<std::string> getPaymentAmount() const { return textOf(paymentAmount_); }
    std::optional<std::string> getReferenceNumber() const { return textOf(referenceNumber_); }
    std::optional<std::string> getBillType() const { return textOf(billType_); }
    std::optional<std::string> getBillId() const { return textOf(billId_); }
    // payId is text here, whereas DOCardBillPayment holds its payId as a boxed 64-bit integer.
    std::optional<std::string> getPayId() const { return textOf(payId_); }
    std::optional<std::string> getPaymentServiceId() const { return textOf(paymentServiceId_); }
    std::optional<std::string> getPaymentServiceName() const { return textOf(paymentServiceName_); }
    std::optional<std::string> getPaymentClient() const { return textOf(paymentClient_); }
    std::optional<kv::Date> getPaymentDate() const { return dateOf(paymentDate_); }

    void setCardPan(kv::Value v) { cardPan_ = std::move(v); }
    void setPaymentAmount(kv::Value v) { paymentAmount_ = std::move(v); }
    void setReferenceNumber(kv::Value v) { referenceNumber_ = std::move(v); }
    void setBillType(kv::Value v) { billType_ = std::move(v); }
    void setBillId(kv::Value v) { billId_ = std::move(v); }
    void setPayId(kv::Value v) { payId_ = std::move(v); }
    void setPaymentServiceId(kv::Value v) { paymentServiceId_ = std::move(v); }
    void setPaymentServiceName(kv::Value v) { paymentServiceName_ = std::move(v); }
    void setPaymentClient(kv::Value v) { paymentClient_ = std::move(v); }
    // boxDate accepts an empty optional, so the date can be given no value as well as a date.
    void setPaymentDate(std::optional<kv::Date> v) { paymentDate_ = boxDate(v); }

private:
    kv::Value cardPan_;
    kv::Value paymentAmount_;
    kv::Value referenceNumber_;
    kv::Value billType_;
    kv::Value billId_;
    kv::Value payId_;
    kv::Value paymentServiceId_;
    kv::Value paymentServiceName_;
    kv::Value paymentClient_;
    kv::Value paymentDate_;
};
