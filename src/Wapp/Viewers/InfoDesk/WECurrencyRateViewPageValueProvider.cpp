/*
 * Formats a currency rate's buying or selling price for its details screen, decorated as an amount
 * in the currency the repository finds under the sign "IRR".
 */
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateViewPageValueProvider.h"

#include "src/Core/ObjectModel/OMCurrencyRate.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWInfoViewItem.h"
#include "src/Wapp/WAHelper.h"

std::string WECurrencyRateViewPageValueProvider::valueOf(const std::shared_ptr<OMCurrencyRate>& rate,
                                                         const VWInfoViewItem& item) {
    kv::Decimal price;
    if (item.PropertyName() == "ShopingPrice") price = rate->ShopingPrice();
    else if (item.PropertyName() == "SellingPrice") price = rate->SellingPrice();
    else return "";
    // A null price shows a localized prompt to update instead of an amount; any property other
    // than the two prices yields an empty string.
    if (DecimalExtender::isNull(price)) return CELocalizedText::textForKey("NullValueRequiresUpdate");
    return WAHelper::decorateAmount(price, OMCurrencyRepository::Current()->getBySign("IRR"));
}
