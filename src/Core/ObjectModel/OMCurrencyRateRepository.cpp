/*
 * Fetches rates for the preferred currencies and answers the stored rate history. Its single
 * Update verb builds a request from the preferred currencies' codes and hands the answer to
 * afterExchangeCompleted. That method stores one rate per answer element and marks preferred
 * currencies the answer omits as unsupported. The query methods read the stored list, which runs
 * oldest first. getPreferredCurrencyRates relies on the IsSupported flag set during a fetch.
 */
#include "src/Core/ObjectModel/OMCurrencyRateRepository.h"

#include <algorithm>

#include "halvik/Extenders/Extender.h"
#include "j2c/DataObjects/DOCurrencyRates.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"

const OMVerbTable<OMCurrencyRateRepository>& OMCurrencyRateRepository::Verbs() {
    using R = OMCurrencyRateRepository;
    static const OMVerbTable<R> verbs{
        {{OMVerbs::Update, DTChangeTypeAdded,
          [](R&, const kv::Dictionary&) {
              std::vector<std::string> codes;
              // Codes are taken in currency table order. The same preferred list is read again
              // when the answer is merged.
              for (const auto& c : OMCurrencyRepository::Current()->getPreferredCurrencys()) codes.push_back(c->Code());
              return EXRequestFactory::buildCurrencyRateRequestForCurrencyList(codes);
          },
          [](R& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
              r.afterExchangeCompleted(a, e);
          }}},
        OMVerbs::Update,
        /*EventsCarryVerb=*/false,
        /*RequestCarriesVerb=*/false,
    };
    return verbs;
}

void OMCurrencyRateRepository::afterExchangeCompleted(const EXExchangeTaskAvecSuccess& answer,
                                                      DTChangeCompletedEventArgs& event) {
    const auto rates = OMAnswer::dataObject<DOCurrencyRates>(answer).getCurrencyRates().toVector();
    // Starts as every preferred currency. Each answered rate removes its currency, so whatever is
    // left was not answered.
    auto unseen = OMCurrencyRepository::Current()->getPreferredCurrencys();
    for (const auto& element : rates) {
        if (!element) OMAnswer::lacks("currencyRate");
        auto rate =
            std::static_pointer_cast<OMCurrencyRate>(addFromAnswer(OMCurrencyRate::initWithDataObject(*element)));
        // A rate whose code matched no currency is still stored and listed, but it clears nothing
        // from unseen.
        if (rate->Currency()) {
            std::erase_if(unseen, [&](const OMCurrencyPtr& c) { return c->isEqual(*rate->Currency()); });
        }
        event.addChangedItem(rate);
    }
    // Example: USD and EUR are preferred and the answer holds only USD, so EUR is marked
    // unsupported. The flag is only ever cleared here, never set back to true.
    for (const auto& currency : unseen) currency->setSupported(false);
}

OMCurrencyRatePtr OMCurrencyRateRepository::getBySign(const std::string& text) const {
    for (const auto& rate : items()) {
        const auto currency = rate->Currency();
        if (!currency) continue;
        // Name and Code are both tested against each rate in turn. So the oldest rate matching by
        // either one wins, even if a later rate matches by Name.
        if (Extender::equalsWith(currency->Name(), text) || Extender::equalsWith(currency->Code(), text)) return rate;
    }
    return nullptr;
}

std::vector<OMCurrencyRatePtr> OMCurrencyRateRepository::getCurrencyRatesForCurrency(
    const OMCurrencyPtr& currency) const {
    std::vector<OMCurrencyRatePtr> out;
    if (!currency) return out;
    // Newest stored first, so that rates of the same moment keep that order.
    const auto all = items();
    // Rates are matched by Code, not by identity, and collected newest-stored first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->Currency() && (*it)->Currency()->Code() == currency->Code()) out.push_back(*it);
    }
    // The stable sort orders by UpdatedAt descending and keeps ties in collection order. Example:
    // rates A then B stored with the same UpdatedAt come out B before A.
    std::stable_sort(out.begin(), out.end(), [](const OMCurrencyRatePtr& a, const OMCurrencyRatePtr& b) {
        return a->UpdatedAt() > b->UpdatedAt();
    });
    return out;
}

std::vector<OMCurrencyRatePtr> OMCurrencyRateRepository::getPreferredCurrencyRates() const {
    std::vector<OMCurrencyRatePtr> out;
    for (const auto& currency : OMCurrencyRepository::Current()->getPreferredCurrencys()) {
        auto rates = getCurrencyRatesForCurrency(currency);
        if (!rates.empty()) {
            out.push_back(rates.front());
            continue;
        }
        // This placeholder is never stored. It keeps the constructor's no-value prices and date.
        auto none = std::make_shared<OMCurrencyRate>();
        none->setCurrency(currency);
        // Only the buying price is zeroed, so the selling price stays the no-value amount.
        if (!currency->IsSupported()) none->setShopingPrice(kv::Decimal(0));
        out.push_back(none);
    }
    return out;
}
