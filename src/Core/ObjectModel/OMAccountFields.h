#pragma once

#include <cstdint>
#include <string>

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

// The stored fields that deposits and cards share, with the setter rules of
// stored fields: a text, amount or reference setter ignores none and a value
// equal to the current one (texts compared with equalsWith); a date setter
// ignores the same second; integer and boolean setters assign. A setter
// changes memory only; the row changes when the entity is saved.
struct OMAccountFields {
    std::string Number;
    std::string Name;
    OMCurrencyPtr Currency;
    kv::Decimal Withdrawable = DecimalExtender::defaulValue();
    kv::Decimal NetDeposited = DecimalExtender::defaulValue();
    kv::Date UpdatedAt = DateExtender::defaultValue();
    bool IsRemoved = false;
    int32_t Ownership = 1;
    bool IsPreferred = false;

    static void setText(std::string& field, const std::string& value) {
        if (!Extender::equalsWith(field, value)) field = value;
    }
    static void setAmount(kv::Decimal& field, const kv::Decimal& value) {
        if (!(field == value)) field = value;
    }
    static void setCurrency(OMCurrencyPtr& field, const OMCurrencyPtr& value) {
        if (value && value != field) field = value;
    }
    static void setDate(kv::Date& field, kv::Date value) {
        if (field.timeIntervalSince1970() != value.timeIntervalSince1970()) field = value;
    }
    // A balance of an answer: the no-value amount when the answer marks it
    // absent (a false zero balance would be a wrong figure on screen).
    static kv::Decimal amountOfAnswer(const std::optional<double>& value) {
        return value ? kv::Decimal::fromDouble(*value) : DecimalExtender::defaulValue();
    }
};
