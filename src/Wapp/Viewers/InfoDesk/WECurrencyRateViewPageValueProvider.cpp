#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateViewPageValueProvider.h"

#include "src/Core/ObjectModel/OMCurrencyRate.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWInfoViewItem.h"
#include "src/Wapp/WAHelper.h"

std::string WECurrencyRateViewPageValueProvider::getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) {
    auto rate = std::dynamic_pointer_cast<OMCurrencyRate>(corn);
    if (!rate) return "";
    kv::Decimal price;
    if (item.PropertyName() == "ShopingPrice") price = rate->ShopingPrice();
    else if (item.PropertyName() == "SellingPrice") price = rate->SellingPrice();
    else return "";
    if (DecimalExtender::isNull(price)) return CELocalizedText::textForKey("NullValueRequiresUpdate");
    return WAHelper::decorateAmount(price, OMCurrencyRepository::Current()->getBySign("IRR"));
}
