#include "src/Wapp/Viewers/Transfer/WETransferIBANViewPageA.h"

#include "platform/ui/Image.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"

std::shared_ptr<WETransferIBANViewController> WETransferIBANViewPageA::screen() const {
    return std::dynamic_pointer_cast<WETransferIBANViewController>(MyViewController());
}

void WETransferIBANViewPageA::includeEmpty(const kv::ObjectPtr& field, const char* key) {
    if (auto owner = screen()) {
        owner->includeValidator(std::make_shared<ZNEmptyValueValidator>(
            std::dynamic_pointer_cast<ZNValidatable>(field), CELocalizedText::textForKey(key)));
    }
}

void WETransferIBANViewPageA::prepareName(const std::shared_ptr<GTTextField>& field, uint32_t maxLength,
                                          const char* placeholderKey) {
    field->setTextFieldEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self()));
    field->TextCoeur()->setMaxTextLength(maxLength);
    field->TextCoeur()->setPlaceholder(CELocalizedText::textForKey(placeholderKey));
}

void WETransferIBANViewPageA::ctor() {
    auto weak = std::weak_ptr<WETransferIBANViewPageA>(std::dynamic_pointer_cast<WETransferIBANViewPageA>(self()));
    btnTransfer->setTitle(CELocalizedText::textForKey("Button.Transfer.Start"));
    btnSource->setTitle(CELocalizedText::textForKey("Chooser.Title.SrcDpos"));
    btnSource->setImage(kv::ui::Image::named("transfer-st.png"));
    btnSource->setOnClicked([weak](const std::shared_ptr<GTChooser>&) {
        if (auto page = weak.lock()) page->chooseSource();
    });
    auto owner = screen();
    if (!owner) return;
    if (auto& source = owner->Source()) btnSource->setCoeur(CETitleValue::initWithTitle(source->Number(), kv::Value(source)));
    owner->setHudProgressBar(
        ProgressOverlayExtender::showWithView(owner->view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));
    txtAmount->setTextFieldEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self()));
    // The home currency, also for a preset source; a picked source sets its own.
    txtAmount->setCurrency(OMCurrencyRepository::Current()->getBySign("IRR"));
    txtTarget->setTextFieldEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self()));
    includeEmpty(btnSource, "Transfer.Validation.Source.Dpos");
    // One typed digit passes: the IBAN's length and check digits are the server's to test.
    includeEmpty(txtTarget, "Transfer.Validation.Target.IBAN");
    includeValidators();
}

void WETransferIBANViewPageA::onViewDidAppear(bool animated) {
    VWFormView::onViewDidAppear(animated);
    setViewName(CELocalizedText::textForKey(titleKey()));
}

void WETransferIBANViewPageA::chooseSource() {
    auto owner = screen();
    if (!owner) return;
    auto repository = OMDepositRepository::Current();
    auto chooser = VWListViewController::initAsListOnlyWithDataSourceAndArgs(
        repository->getAsSourceFilteredByCurrency(OMCurrencyRepository::Current()->getBySign("IRR")),
        {{"ViewName", kv::Value(CELocalizedText::textForKey("HT.SourceDpos"))},
         {"TextHint", kv::Value(CELocalizedText::textForKey("TextHint.Dpos"))}});
    auto weak = std::weak_ptr<WETransferIBANViewPageA>(std::dynamic_pointer_cast<WETransferIBANViewPageA>(self()));
    chooser->setOnItemSelected([weak](const CETitleValuePtr& item) {
        auto page = weak.lock();
        auto owner = page ? page->screen() : nullptr;
        if (!owner || !item) return;
        auto deposit = item->Value().objectAs<OMDeposit>();
        owner->setSource(deposit);
        page->btnSource->setCoeur(item);
        if (deposit) page->txtAmount->setCurrency(deposit->Currency());
    });
    owner->presentModalViewController(chooser, true);
}

void WETransferIBANViewPageA::btnTranfer_Clicked(const kv::ObjectPtr&) {
    if (auto owner = screen()) owner->startTransfer();
}

bool WETransferIBANViewPageA::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "btnSource") return assignOutlet(btnSource, object);
    if (name == "txtTarget") return assignOutlet(txtTarget, object);
    if (name == "txtAmount") return assignOutlet(txtAmount, object);
    if (name == "btnTransfer") return assignOutlet(btnTransfer, object);
    return VWFormView::setOutlet(name, object);
}

kv::ui::Connectable::Action WETransferIBANViewPageA::actionForName(const std::string& name) {
    if (name == "btnTranfer_Clicked:") return bindAction(this, &WETransferIBANViewPageA::btnTranfer_Clicked);
    return VWFormView::actionForName(name);
}

void WETransferRTGViewPageA::ctor() {
    prepareName(txtNameFrst, 24, "Transfer.RTG.NameFrst");
    prepareName(txtNameLast, 24, "Transfer.RTG.NameLast");
    WETransferIBANViewPageA::ctor();
}

void WETransferRTGViewPageA::includeValidators() {
    includeEmpty(txtAmount, "Transfer.Validation.Amount");
    includeEmpty(txtNameFrst, "Transfer.Validation.NameFrst");
    includeEmpty(txtNameLast, "Transfer.Validation.NameLast");
}

void WETransferRTGViewPageA::customize() {
    WETransferIBANViewPageA::customize();
    if (auto owner = MyViewController()) VWBaseViewController::showItem(owner->MyFooterItemD(), "ico_about.png");
}

void WETransferRTGViewPageA::onFooterItemClicked(unsigned tag) {
    WETransferIBANViewPageA::onFooterItemClicked(tag);
    if (tag == VWBaseViewController::kFooterItemHelp) WAHelperViewController::popup("pag_transfer_dpos_rtg");
}

kv::Dictionary WETransferRTGViewPageA::nameArguments() const {
    return {{"NameFrst", kv::Value(txtNameFrst->Value().value_or(""))},
            {"NameLast", kv::Value(txtNameLast->Value().value_or(""))}};
}

bool WETransferRTGViewPageA::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "txtNameFrst") return assignOutlet(txtNameFrst, object);
    if (name == "txtNameLast") return assignOutlet(txtNameLast, object);
    return WETransferIBANViewPageA::setOutlet(name, object);
}

void WETransferACHViewPageA::ctor() {
    prepareName(txtName, 32, "Transfer.ACH.Name");
    WETransferIBANViewPageA::ctor();
}

void WETransferACHViewPageA::includeValidators() {
    includeEmpty(txtName, "Transfer.Validation.Target.Name");
    includeEmpty(txtAmount, "Transfer.Validation.Amount");
}

kv::Dictionary WETransferACHViewPageA::nameArguments() const {
    return {{"Name", kv::Value(txtName->Value().value_or(""))}};
}

bool WETransferACHViewPageA::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "txtName") return assignOutlet(txtName, object);
    return WETransferIBANViewPageA::setOutlet(name, object);
}
