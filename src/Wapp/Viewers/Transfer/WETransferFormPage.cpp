/*
 * Sets up and runs the common part of every deposit-transfer form. ctor titles the buttons, lets
 * the subclass prepare its target, and presets the screen's source. It then gives the screen a
 * progress overlay, sets the home currency and adds the validators: the source check first, then
 * the subclass's checks. The source chooser opens as a modal list; a pick updates the screen's
 * source, the chooser and the amount's currency. A transfer tap is handed to the screen.
 * connections maps the layout's outlet and action names to members.
 */
#include "src/Wapp/Viewers/Transfer/WETransferFormPage.h"

#include "platform/ui/Image.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"

void WETransferFormPage::includeEmpty(const std::shared_ptr<ZNValidatable>& field, const char* key) {
    // Validators are kept by the screen, not the page; without a screen, nothing is added.
    if (auto owner = screen()) {
        owner->includeValidator(std::make_shared<ZNEmptyValueValidator>(field, CELocalizedText::textForKey(key)));
    }
}

void WETransferFormPage::ctor() {
    btnTransfer->setTitle(CELocalizedText::textForKey("Button.Transfer.Start"));
    btnSource->setTitle(CELocalizedText::textForKey("Chooser.Title.SrcDpos"));
    btnSource->setImage(kv::ui::Image::named("transfer-st.png"));
    // The target is prepared before the screen check, so its inputs are set even when the page has
    // no screen.
    prepareTarget();
    auto owner = screen();
    // Without a screen, the overlay, the amount's handler, the currency and all validators are
    // skipped.
    if (!owner) return;
    if (auto& source = owner->Source())
        btnSource->setCoeur(CETitleValue::initWithTitle(source->Number(), kv::Value(source)));
    owner->setHudProgressBar(ProgressOverlayExtender::showWithView(
        owner->view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));
    txtAmount->setTextFieldEventHandler(sharedSelf(this));
    // The home currency, also for a preset source; a picked source sets its own.
    txtAmount->setCurrency(OMCurrencyRepository::Current()->getBySign("IRR"));
    // The source check is added before includeValidatorsAfterSource adds the form's own checks.
    includeEmpty(btnSource, "Transfer.Validation.Source.Dpos");
    includeValidatorsAfterSource();
}

void WETransferFormPage::onViewDidAppear(bool animated) {
    VWFormView::onViewDidAppear(animated);
    setViewName(CELocalizedText::textForKey(titleKey()));
}

void WETransferFormPage::chooseSource() {
    auto owner = screen();
    if (!owner) return;
    // The list-only chooser shows the subclass's sourceDeposits, with a localized view name and
    // text hint.
    auto chooser = VWListViewController::initAsListOnlyWithDataSourceAndArgs(
        sourceDeposits(), {{"ViewName", kv::Value(CELocalizedText::textForKey("HT.SourceDpos"))},
                           {"TextHint", kv::Value(CELocalizedText::textForKey("TextHint.Dpos"))}});
    // A weak reference keeps the chooser's stored callback from holding the page. A pick made
    // after the page is gone is ignored.
    auto weak = weakSelf(this);
    chooser->setOnItemSelected([weak](const CETitleValuePtr& item) {
        auto page = weak.lock();
        auto owner = page ? page->screen() : nullptr;
        if (!owner || !item) return;
        // If the item's value is not a deposit, the screen's source becomes null. The chooser
        // still shows the item, and the currency stays as it was.
        auto deposit = item->Value().objectAs<OMDeposit>();
        owner->setSource(deposit);
        page->btnSource->setCoeur(item);
        if (deposit) page->txtAmount->setCurrency(deposit->Currency());
    });
    owner->presentModalViewController(chooser, true);
}

void WETransferFormPage::btnTranfer_Clicked(const kv::ObjectPtr&) {
    // The method and action name keep the "Tranfer" spelling, because it must match the layout's
    // action string.
    if (auto owner = screen()) owner->startTransfer();
}

const kv::ui::Connections& WETransferFormPage::connections() const {
    using Page = WETransferFormPage;
    // The table is built once and chains VWFormView's connections. The subclasses' tables chain
    // this one in turn.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnSource", &Page::btnSource),
                                               kv::ui::outlet("txtAmount", &Page::txtAmount),
                                               kv::ui::outlet("btnTransfer", &Page::btnTransfer),
                                               kv::ui::action("btnSource_Clicked:", &Page::chooseSource),
                                               kv::ui::action("btnTranfer_Clicked:", &Page::btnTranfer_Clicked),
                                           });
    return table;
}
