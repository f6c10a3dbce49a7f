#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMCurrencyRate.h"
#include "src/Core/ObjectModel/OMRepository.h"

// Every rate fetched so far (table "currencyrates"), older fetches first. A
// fetch asks for the preferred currencies, appends one row per rate answered
// and marks each preferred currency the answer lacks as not supported.
class OMCurrencyRateRepository
    : public OMChangable<OMCurrencyRateRepository, OMRepositoryOf<OMCurrencyRateRepository, OMCurrencyRate>> {
public:
    static const OMVerbTable<OMCurrencyRateRepository>& Verbs();

    // The first rate whose currency's Name, or failing that Code, equals the
    // text: the oldest stored rate of that currency.
    OMCurrencyRatePtr getBySign(const std::string& text) const;
    OMCurrencyRatePtr lastItem() const {
        return items_.empty() ? nullptr : std::static_pointer_cast<OMCurrencyRate>(items_.back());
    }

    // The stored rates of the currency (same Code), the latest first.
    std::vector<OMCurrencyRatePtr> getCurrencyRatesForCurrency(const OMCurrencyPtr& currency) const;
    // One rate per preferred currency, in their order: the latest stored one,
    // or an unstored rate of no value (buying price 0 when the currency is
    // not supported).
    std::vector<OMCurrencyRatePtr> getPreferredCurrencyRates() const;

private:
    void afterExchangeCompleted(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
};

using OMCurrencyRateRepositoryPtr = std::shared_ptr<OMCurrencyRateRepository>;
