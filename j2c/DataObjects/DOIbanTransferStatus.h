/*
 * Holds four kv::Value fields for a transfer's state. Three of them read back as optionals, and
 * the cancelable flag reads back as a bare bool.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"

// The state of an IBAN transfer; decodes, though no request asks for it.
class DOIbanTransferStatus : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getSerial() const { return textOf(serial_); }
    std::optional<std::string> getStatus() const { return textOf(status_); }
    std::optional<kv::Date> getStatusDate() const { return dateOf(statusDate_); }
    // This is a Plain field, so asBool yields a bare bool that has no empty state.
    bool isTransferCancelable() const { return isTransferCancelable_.asBool(); }

    void setSerial(kv::Value v) { serial_ = std::move(v); }
    void setStatus(kv::Value v) { status_ = std::move(v); }
    void setStatusDate(std::optional<kv::Date> v) { statusDate_ = boxDate(v); }
    // Wraps the bool directly in a kv::Value instead of boxing an optional.
    void setIsTransferCancelable(bool v) { isTransferCancelable_ = kv::Value(v); }

private:
    kv::Value serial_;
    kv::Value status_;
    kv::Value statusDate_;
    kv::Value isTransferCancelable_;
};
