#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMRepository.h"

// The currencies of the seed database, in table order. No server work; the
// system never adds or deletes a currency.
class OMCurrencyRepository : public OMRepositoryOf<OMCurrencyRepository, OMCurrency> {
public:
    // The list ships in the seed database: a clear-out leaves it.
    static constexpr bool IsReferenceData = true;

    // The first currency whose Name, or failing that whose Code, equals the
    // text ("IRR" finds the home currency).
    OMCurrencyPtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMCurrency>(entityBySign(text, "Name", "Code", false));
    }
    // The preferred currencies, in table order.
    std::vector<OMCurrencyPtr> getPreferredCurrencys() const;
};
