#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMEntity.h"

class DOCurrencyRate;

// The bank's buying and selling price of one currency at one time (table
// "currencyrates", a growing history).
class OMCurrencyRate : public OMEntity {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    OMCurrencyRate();
    // A new, unstored rate received now; no currency for a code the seed
    // list does not have.
    static std::shared_ptr<OMCurrencyRate> initWithDataObject(const DOCurrencyRate& object);

    OMCurrencyPtr Currency() const { return currency_; }
    void setCurrency(const OMCurrencyPtr& currency) {
        if (currency) currency_ = currency;
    }
    // The buying price in rials: the no-value amount when never fetched, 0
    // for a currency the server does not support.
    kv::Decimal ShopingPrice() const { return shopingPrice_; }
    void setShopingPrice(const kv::Decimal& price) { shopingPrice_ = price; }
    kv::Decimal SellingPrice() const { return sellingPrice_; }
    void setSellingPrice(const kv::Decimal& price) { sellingPrice_ = price; }
    kv::Date UpdatedAt() const { return updatedAt_; }
    void setUpdatedAt(kv::Date date) { updatedAt_ = date; }

    // The currency's name.
    std::string toString() const override { return currency_ ? currency_->Name() : std::string(); }

private:
    OMCurrencyPtr currency_;
    kv::Decimal shopingPrice_;
    kv::Decimal sellingPrice_;
    kv::Date updatedAt_;
};

using OMCurrencyRatePtr = std::shared_ptr<OMCurrencyRate>;
