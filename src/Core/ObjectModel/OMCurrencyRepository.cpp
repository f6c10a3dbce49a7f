/*
 * Picks the preferred currencies from the seed list, in table order.
 */
#include "src/Core/ObjectModel/OMCurrencyRepository.h"

std::vector<OMCurrencyPtr> OMCurrencyRepository::getPreferredCurrencys() const {
    std::vector<OMCurrencyPtr> out;
    for (const auto& c : items()) {
        if (c->IsPreferred()) out.push_back(c);
    }
    return out;
}
