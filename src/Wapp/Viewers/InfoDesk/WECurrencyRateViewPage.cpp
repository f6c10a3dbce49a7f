/*
 * Draws the preferred-currency rates and opens a detail screen for one of them. customize adds
 * refresh and filter footer buttons. Each row names the currency in the interface's language and
 * shows its price in one of three forms, chosen by whether the price is null, zero or an amount.
 * Selection goes on only for a supported currency with a non-null price and pushes a generic item
 * screen fed by a rate value provider.
 */
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateViewPage.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateListViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateViewPageValueProvider.h"
#include "src/Wapp/WAHelper.h"

void WECurrencyRateViewPage::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("HT.CurrencyRate.List"));
}

void WECurrencyRateViewPage::customize() {
    auto screen = this->screen();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemB(), "ico-filter.png");
}

std::shared_ptr<kv::ui::TableViewCell> WECurrencyRateViewPage::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-currencyrate.png");
    auto rate = entityAt(path);
    if (!rate) return cell;
    auto currency = rate->Currency();
    // An English interface shows the currency's Name, any other shows its Description; a rate
    // without a currency gets an empty header.
    cell->lblHeader()->setText(!currency                        ? std::string()
                               : Extender::isEnglishInterface() ? currency->Name()
                                                                : currency->Description());
    const auto price = rate->ShopingPrice();
    // A null price pairs captions B and E; a price of 0 shows D with an empty second line; any
    // other price, for example 42000, shows B with the decorated amount and C with the update date
    // in Persian digits.
    if (DecimalExtender::isNull(price)) {
        cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.CurrencyRate.B"));
        cell->lblParamB()->setText(CELocalizedText::textForKey("Adapter.CurrencyRate.E"));
    } else if (price == kv::Decimal(0)) {
        cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.CurrencyRate.D"));
        cell->lblParamB()->setText("");
    } else {
        cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.CurrencyRate.B") +
                                   WAHelper::decorateAmount(price, nullptr));
        cell->lblParamB()->setText(CELocalizedText::textForKey("Adapter.CurrencyRate.C") +
                                   USString::persianizeDigitsInString(DateExtender::asString(rate->UpdatedAt())));
    }
    cell->setTag(rate->Id());
    return cell;
}

void WECurrencyRateViewPage::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& path) {
    auto rate = entityAt(path);
    // A zero price passes this check, so a row showing caption D still opens its detail screen.
    if (!rate || !rate->Currency() || !rate->Currency()->IsSupported() || DecimalExtender::isNull(rate->ShopingPrice()))
        return;
    auto screen = this->screen();
    auto nav = screen ? screen->navigationController() : nullptr;
    if (!nav) return;
    // Each push gets a new value provider.
    nav->pushViewController(VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
                                rate, "CurrencyRate", CELocalizedText::textForKey("ViewName.CurrencyRate.Item"),
                                std::make_shared<WECurrencyRateViewPageValueProvider>()),
                            true);
}

KV_UI_REGISTER_CLASS(WECurrencyRateViewPage);
