/*
 * Formats an amount as its absolute value in the currency the repository returns for "IRR", so
 * -1500 and 1500 read alike.
 */
#include "src/Wapp/Viewers/Standing/WEStandingAmounts.h"

#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Wapp/WAHelper.h"

std::string WEStandingAmounts::withoutSign(const kv::Decimal& amount) {
    return WAHelper::decorateAmount(DecimalExtender::absoluteValue(amount),
                                    OMCurrencyRepository::Current()->getBySign("IRR"));
}
