/*
 * Exposes a card's number, type and status, with named constants to compare the type and the
 * status against.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One card (element of DOCards).
class DOCard : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // Card types.
    static int8_t DEBIT() { return 0; }
    static int8_t CREDIT() { return 1; }
    static int8_t WALLET() { return 2; }
    static int8_t PREPAID() { return 3; }
    static int8_t UNKNOWN_TYPE() { return 4; }

    // Card statuses.
    static int8_t OK() { return 0; }
    static int8_t HOT() { return 1; }
    static int8_t WARM() { return 2; }
    static int8_t BLOCKED() { return 3; }
    static int8_t CAPTURED() { return 4; }
    static int8_t EXPIRED() { return 5; }
    static int8_t INACTIVE() { return 6; }
    static int8_t SETTLEMENT() { return 7; }
    static int8_t CLOSED() { return 8; }
    static int8_t DISABLE() { return 9; }
    static int8_t UNKNOWN() { return 10; }

    std::optional<std::string> getCardNumber() const { return textOf(cardNumber_); }
    // Type and status codes overlap, so compare each one against its own group: 2 is WALLET as a
    // type but WARM as a status. Both getters cast asInteger() to int8_t and never give none.
    int8_t getCardType() const { return static_cast<int8_t>(cardType_.asInteger()); }
    int8_t getCardStatus() const { return static_cast<int8_t>(cardStatus_.asInteger()); }

    void setCardNumber(kv::Value v) { cardNumber_ = std::move(v); }
    // Stores the code as an 8-bit integer, e.g. setCardStatus(DOCard::BLOCKED()) stores integer 3
    // at width 8.
    void setCardType(int8_t v) { cardType_ = kv::Value::integer(v, 8); }
    void setCardStatus(int8_t v) { cardStatus_ = kv::Value::integer(v, 8); }

private:
    kv::Value cardNumber_;
    kv::Value cardType_;
    kv::Value cardStatus_;
};
