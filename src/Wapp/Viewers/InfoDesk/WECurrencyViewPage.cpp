/*
 * Fills the currency list's rows with each currency's name, its code and a tick image for whether
 * it is preferred; tapping the tick flips that flag on the currency found by the row's code and
 * saves it at once.
 */
#include "src/Wapp/Viewers/InfoDesk/WECurrencyViewPage.h"

#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWViewCell.h"

namespace {

void showTick(VWViewCell& cell, bool preferred) {
    cell.btnCheck()->setBackgroundImage(kv::ui::Image::named(preferred ? "ico-checked.png" : "ico-checkno.png"));
}

}  // namespace

void WECurrencyViewPage::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("HT.Currency.List"));
}

std::shared_ptr<kv::ui::TableViewCell> WECurrencyViewPage::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    // The check button is unhidden only when a cell is first built; reused cells keep it visible.
    if (!cell) {
        cell = VWViewCell::newInstanceWithIconName("ico-currency.png");
        cell->btnCheck()->setHidden(false);
    }
    auto currency = entityAt(path);
    if (!currency) return cell;
    cell->setSelectionStyle(kv::ui::TableViewCellSelectionStyle::None);
    cell->lblHeader()->setText(Extender::isEnglishInterface() ? currency->Name() : currency->Description());
    cell->lblParamA()->setText(currency->Code());
    // Cleared so that a reused cell shows no leftover text.
    cell->lblParamB()->setText("");
    showTick(*cell, currency->IsPreferred());
    // The handler captures nothing and reads the code back from label A, so a reused cell acts on
    // the currency it currently shows; label A must hold the plain code for getBySign to find it.
    cell->setOnTickClicked([](const std::shared_ptr<VWViewCell>& ticked) {
        auto found = OMCurrencyRepository::Current()->getBySign(ticked->lblParamA()->text());
        if (!found) return;
        found->setPreferred(!found->IsPreferred());
        showTick(*ticked, found->IsPreferred());
        found->saveChanges();
    });
    return cell;
}

KV_UI_REGISTER_CLASS(WECurrencyViewPage);
