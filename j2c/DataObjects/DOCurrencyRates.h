/*
 * Declares the currency-rate answer, holding the rate list and a record count; the list is wrapped
 * in a DOList on read and rebuilt with listOf on write.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOList.h"
#include "j2c/DataObjects/DOBoxes.h"
#include "j2c/DataObjects/DOCurrencyRate.h"

// The answer to the currency-rate request.
class DOCurrencyRates : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DOCurrencyRate> getCurrencyRates() const { return DOList<DOCurrencyRate>(currencyRates_); }
    // The count is Plain, so it is read with asInteger and cast to int32_t; the setter stores it
    // with width 32 to match the Int32 wire entry.
    int32_t getTotalRecords() const { return static_cast<int32_t>(totalRecords_.asInteger()); }

    void setCurrencyRates(const std::vector<std::shared_ptr<DOCurrencyRate>>& v) { currencyRates_ = listOf(v); }
    void setTotalRecords(int32_t v) { totalRecords_ = kv::Value::integer(v, 32); }

private:
    kv::Value currencyRates_;
    kv::Value totalRecords_;
};
