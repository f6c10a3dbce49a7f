#include "src/Wapp/Viewers/Transfer/WETransferFormPage.h"

#include "platform/ui/Image.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"

std::shared_ptr<WETransferScreen> WETransferFormPage::transferScreen() const {
    return std::dynamic_pointer_cast<WETransferScreen>(MyViewController());
}

void WETransferFormPage::includeEmpty(const kv::ObjectPtr& field, const char* key) {
    if (auto owner = transferScreen()) {
        owner->includeValidator(std::make_shared<ZNEmptyValueValidator>(std::dynamic_pointer_cast<ZNValidatable>(field),
                                                                        CELocalizedText::textForKey(key)));
    }
}

void WETransferFormPage::ctor() {
    auto weak = std::weak_ptr<WETransferFormPage>(std::dynamic_pointer_cast<WETransferFormPage>(self()));
    btnTransfer->setTitle(CELocalizedText::textForKey("Button.Transfer.Start"));
    btnSource->setTitle(CELocalizedText::textForKey("Chooser.Title.SrcDpos"));
    btnSource->setImage(kv::ui::Image::named("transfer-st.png"));
    btnSource->setOnClicked([weak](const std::shared_ptr<GTChooser>&) {
        if (auto page = weak.lock()) page->chooseSource();
    });
    prepareTarget();
    auto owner = transferScreen();
    if (!owner) return;
    if (auto& source = owner->Source())
        btnSource->setCoeur(CETitleValue::initWithTitle(source->Number(), kv::Value(source)));
    owner->setHudProgressBar(ProgressOverlayExtender::showWithView(
        owner->view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));
    txtAmount->setTextFieldEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self()));
    // The home currency, also for a preset source; a picked source sets its own.
    txtAmount->setCurrency(OMCurrencyRepository::Current()->getBySign("IRR"));
    includeEmpty(btnSource, "Transfer.Validation.Source.Dpos");
    includeValidatorsAfterSource();
}

void WETransferFormPage::onViewDidAppear(bool animated) {
    VWFormView::onViewDidAppear(animated);
    setViewName(CELocalizedText::textForKey(titleKey()));
}

void WETransferFormPage::chooseSource() {
    auto owner = transferScreen();
    if (!owner) return;
    auto chooser = VWListViewController::initAsListOnlyWithDataSourceAndArgs(
        sourceDeposits(), {{"ViewName", kv::Value(CELocalizedText::textForKey("HT.SourceDpos"))},
                           {"TextHint", kv::Value(CELocalizedText::textForKey("TextHint.Dpos"))}});
    auto weak = std::weak_ptr<WETransferFormPage>(std::dynamic_pointer_cast<WETransferFormPage>(self()));
    chooser->setOnItemSelected([weak](const CETitleValuePtr& item) {
        auto page = weak.lock();
        auto owner = page ? page->transferScreen() : nullptr;
        if (!owner || !item) return;
        auto deposit = item->Value().objectAs<OMDeposit>();
        owner->setSource(deposit);
        page->btnSource->setCoeur(item);
        if (deposit) page->txtAmount->setCurrency(deposit->Currency());
    });
    owner->presentModalViewController(chooser, true);
}

void WETransferFormPage::btnTranfer_Clicked(const kv::ObjectPtr&) {
    if (auto owner = transferScreen()) owner->startTransfer();
}

bool WETransferFormPage::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "btnSource") return assignOutlet(btnSource, object);
    if (name == "txtAmount") return assignOutlet(txtAmount, object);
    if (name == "btnTransfer") return assignOutlet(btnTransfer, object);
    return VWFormView::setOutlet(name, object);
}

kv::ui::Connectable::Action WETransferFormPage::actionForName(const std::string& name) {
    if (name == "btnTranfer_Clicked:") return bindAction(this, &WETransferFormPage::btnTranfer_Clicked);
    return VWFormView::actionForName(name);
}
