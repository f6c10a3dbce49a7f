/*
 * Builds the rate table mapping, gives new rates their no-value defaults, and creates unstored
 * rates from server rate objects. The currency column stores the currency's Id and resolves it
 * back through the Currencys table.
 */
#include "src/Core/ObjectModel/OMCurrencyRate.h"

#include "j2c/DataObjects/DOCurrencyRate.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMCurrencyRateRepository.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

const OMEntityTable& OMCurrencyRate::Table() {
    using R = OMCurrencyRate;
    static const OMEntityTable table(
        DTTables::CurrencyRates,
        {
            OMColumns::id(),
            OMColumns::reference<&R::Currency, &R::setCurrency>("currencyid", "Currency", DTTables::Currencys),
            OMColumns::amount<&R::ShopingPrice, &R::setShopingPrice>("shopingprice", "ShopingPrice"),
            OMColumns::amount<&R::SellingPrice, &R::setSellingPrice>("sellingprice", "SellingPrice"),
            OMColumns::date<&R::UpdatedAt, &R::setUpdatedAt>("updatedat", "UpdatedAt"),
        },
        [] { return OMCurrencyRateRepository::Current(); });
    return table;
}

// The no-value amount and date mark a rate as never fetched. This keeps it apart from a buying
// price of 0, which marks an unsupported currency.
OMCurrencyRate::OMCurrencyRate()
    : shopingPrice_(DecimalExtender::defaulValue()),
      sellingPrice_(DecimalExtender::defaulValue()),
      updatedAt_(DateExtender::defaultValue()) {}

std::shared_ptr<OMCurrencyRate> OMCurrencyRate::initWithDataObject(const DOCurrencyRate& object) {
    auto rate = std::make_shared<OMCurrencyRate>();
    // The currency is assigned straight to the field. Unlike setCurrency, this keeps a none
    // result, which happens when the code is missing or not in the seed list.
    rate->currency_ = OMLinks::bySign<OMCurrency>(DTTables::Currencys, object.getCode().value_or(""));
    // The server's buy price becomes the shoping price and its sell price the selling price.
    rate->shopingPrice_ = kv::Decimal::fromDouble(object.getBuyPrice());
    rate->sellingPrice_ = kv::Decimal::fromDouble(object.getSellPrice());
    // UpdatedAt is the time of receipt, not a time taken from the server.
    rate->updatedAt_ = DateExtender::now();
    return rate;
}
