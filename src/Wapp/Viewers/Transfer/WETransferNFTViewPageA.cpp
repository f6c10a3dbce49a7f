#include "src/Wapp/Viewers/Transfer/WETransferNFTViewPageA.h"

#include "halvik/Extenders/Extender.h"
#include "platform/ui/Image.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNRegExValidator.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/WAHelper.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"

std::shared_ptr<WETransferNFTViewController> WETransferNFTViewPageA::screen() const {
    return std::dynamic_pointer_cast<WETransferNFTViewController>(MyViewController());
}

void WETransferNFTViewPageA::ctor() {
    auto weak = std::weak_ptr<WETransferNFTViewPageA>(std::dynamic_pointer_cast<WETransferNFTViewPageA>(self()));
    btnTransfer->setTitle(CELocalizedText::textForKey("Button.Transfer.Start"));
    btnSource->setTitle(CELocalizedText::textForKey("Chooser.Title.SrcDpos"));
    btnSource->setImage(kv::ui::Image::named("transfer-st.png"));
    btnSource->setOnClicked([weak](const std::shared_ptr<GTChooser>&) {
        if (auto page = weak.lock()) page->chooseSource();
    });
    btnTarget->setTitle(CELocalizedText::textForKey("Chooser.Title.TrgDpos"));
    btnTarget->setImage(kv::ui::Image::named("transfer-st.png"));
    btnTarget->setOnClicked([weak](const std::shared_ptr<GTChooser>&) {
        if (auto page = weak.lock()) page->chooseTarget();
    });
    auto owner = screen();
    if (!owner) return;
    if (auto& source = owner->Source()) btnSource->setCoeur(CETitleValue::initWithTitle(source->Number(), kv::Value(source)));

    owner->setHudProgressBar(
        ProgressOverlayExtender::showWithView(owner->view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));

    txtAmount->setTextFieldEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self()));
    // The home currency until the customer picks a source.
    txtAmount->setCurrency(OMCurrencyRepository::Current()->getBySign("IRR"));

    owner->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(btnSource, CELocalizedText::textForKey("Transfer.Validation.Source.Dpos")));
    owner->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(btnTarget, CELocalizedText::textForKey("Transfer.Validation.Target.Dpos")));
    includeValidatorsBeforeAmount();
    owner->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(txtAmount, CELocalizedText::textForKey("Transfer.Validation.Amount")));
}

void WETransferNFTViewPageA::onViewDidAppear(bool animated) {
    VWFormView::onViewDidAppear(animated);
    setViewName(CELocalizedText::textForKey(titleKey()));
}

void WETransferNFTViewPageA::chooseSource() {
    auto owner = screen();
    if (!owner) return;
    auto chooser = VWListViewController::initAsListOnlyWithDataSourceAndArgs(
        OMDepositRepository::Current()->getAsSource(),
        {{"ViewName", kv::Value(CELocalizedText::textForKey("HT.SourceDpos"))},
         {"TextHint", kv::Value(CELocalizedText::textForKey("TextHint.Dpos"))}});
    auto weak = std::weak_ptr<WETransferNFTViewPageA>(std::dynamic_pointer_cast<WETransferNFTViewPageA>(self()));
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

void WETransferNFTViewPageA::chooseTarget() {
    auto owner = screen();
    if (!owner) return;
    auto chooser = VWListViewController::initAsComboBoxWithDataSourceAndArgs(
        OMDepositRepository::Current()->getAsTarget(),
        {{"ViewName", kv::Value(CELocalizedText::textForKey("HT.TargetDpos"))},
         {"TextHint", kv::Value(CELocalizedText::textForKey("TextHint.Dpos"))}});
    chooser->view();  // loads the typed entry the checks look at
    chooser->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(chooser->txtItem(), CELocalizedText::textForKey("VA.DposNumberEmpty")));
    auto pattern =
        std::make_shared<ZNRegExValidator>(chooser->txtItem(), CELocalizedText::textForKey("VA.DposNumberRegEx"));
    pattern->setPattern(WAHelper::configValueAsStringForKey("NumberFormatForDpos"));
    chooser->includeValidator(pattern);
    auto weak = std::weak_ptr<WETransferNFTViewPageA>(std::dynamic_pointer_cast<WETransferNFTViewPageA>(self()));
    chooser->setOnItemSelected([weak](const CETitleValuePtr& item) {
        auto page = weak.lock();
        auto owner = page ? page->screen() : nullptr;
        if (!owner || !item) return;
        owner->setTarget(item->Value().objectAs<OMDeposit>());
        page->btnTarget->setCoeur(item);
    });
    chooser->setOnItemInserted([weak](const std::string& number) {
        if (auto page = weak.lock()) page->targetTyped(number);
    });
    owner->presentModalViewController(chooser, true);
}

void WETransferNFTViewPageA::targetTyped(const std::string& number) {
    auto owner = screen();
    if (!owner) return;
    OMDepositPtr target = OMDepositRepository::Current()->getBySign(number);
    if (!target) target = OMDeposit::newWithNumberAndOwnership(number, AccountOwnershipTarget);
    owner->setTarget(target);
    btnTarget->setCoeur(CETitleValue::initWithTitle(number, kv::Value(target)));
}

void WETransferNFTViewPageA::btnTranfer_Clicked(const kv::ObjectPtr&) {
    if (auto owner = screen()) owner->startTransfer();
}

bool WETransferNFTViewPageA::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "btnSource") return assignOutlet(btnSource, object);
    if (name == "btnTarget") return assignOutlet(btnTarget, object);
    if (name == "txtAmount") return assignOutlet(txtAmount, object);
    if (name == "btnTransfer") return assignOutlet(btnTransfer, object);
    return VWFormView::setOutlet(name, object);
}

kv::ui::Connectable::Action WETransferNFTViewPageA::actionForName(const std::string& name) {
    if (name == "btnTranfer_Clicked:") return bindAction(this, &WETransferNFTViewPageA::btnTranfer_Clicked);
    return VWFormView::actionForName(name);
}
