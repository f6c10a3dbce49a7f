/*
 * The deposit-to-deposit form page. Tapping the target opens a combo-box list of the repository's
 * target deposits, which also accepts a typed number checked for emptiness and the configured
 * pattern. A listed pick and a typed number both hand the deposit to the owning screen through
 * setTarget and show it on btnTarget. Validators follow the source's in a fixed sequence: target,
 * then the subclass's inputs through the hook, then the amount.
 */
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewPageA.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNRegExValidator.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/WAHelper.h"

void WETransferNFTViewPageA::prepareTarget() {
    btnTarget->setTitle(CELocalizedText::textForKey("Chooser.Title.TrgDpos"));
    btnTarget->setImage(kv::ui::Image::named("transfer-st.png"));
}

void WETransferNFTViewPageA::includeValidatorsAfterSource() {
    // The hook sits between the target and the amount, so a standing order's inputs come after the
    // target and before the amount.
    includeEmpty(btnTarget, "Transfer.Validation.Target.Dpos");
    includeValidatorsBeforeAmount();
    includeEmpty(txtAmount, "Transfer.Validation.Amount");
}

std::vector<CETitleValuePtr> WETransferNFTViewPageA::sourceDeposits() const {
    return OMDepositRepository::Current()->getAsSource();
}

void WETransferNFTViewPageA::chooseTarget() {
    // Without an owning screen nothing opens, since the chooser is presented by that screen.
    auto owner = screen();
    if (!owner) return;
    auto chooser = VWListViewController::initAsComboBoxWithDataSourceAndArgs(
        OMDepositRepository::Current()->getAsTarget(),
        {{"ViewName", kv::Value(CELocalizedText::textForKey("HT.TargetDpos"))},
         {"TextHint", kv::Value(CELocalizedText::textForKey("TextHint.Dpos"))}});
    chooser->setEntryKeyboardType(kv::ui::KeyboardType::PhonePad);  // digits and the dashes that group them
    chooser->view();                                                // loads the typed entry the checks look at
    chooser->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(chooser->txtItem(), CELocalizedText::textForKey("VA.DposNumberEmpty")));
    auto pattern =
        std::make_shared<ZNRegExValidator>(chooser->txtItem(), CELocalizedText::textForKey("VA.DposNumberRegEx"));
    // The accepted number format is read from configuration each time the chooser opens.
    pattern->setPattern(WAHelper::configValueAsStringForKey("NumberFormatForDpos"));
    chooser->includeValidator(pattern);
    // Both callbacks hold the page weakly; if the page is gone when the chooser reports back,
    // nothing happens.
    auto weak = weakSelf(this);
    chooser->setOnItemSelected([weak](const CETitleValuePtr& item) {
        auto page = weak.lock();
        auto owner = page ? page->screen() : nullptr;
        if (!owner || !item) return;
        // A listed item carries its OMDeposit in its value.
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
    // A known number reuses the stored deposit. An unknown one gives a new deposit of ownership
    // AccountOwnershipTarget, which the screen offers to keep after a confirmed transfer.
    OMDepositPtr target = OMDepositRepository::Current()->getBySign(number);
    if (!target) target = OMDeposit::newWithNumberAndOwnership(number, AccountOwnershipTarget);
    owner->setTarget(target);
    btnTarget->setCoeur(CETitleValue::initWithTitle(number, kv::Value(target)));
}

const kv::ui::Connections& WETransferNFTViewPageA::connections() const {
    // The table is built once. It takes the parent page's connections first and adds the target
    // button's outlet and its click action.
    static const kv::ui::Connections table(
        WETransferFormPage::connections(),
        {
            kv::ui::outlet("btnTarget", &WETransferNFTViewPageA::btnTarget),
            kv::ui::action("btnTarget_Clicked:", &WETransferNFTViewPageA::chooseTarget),
        });
    return table;
}

KV_UI_REGISTER_CLASS(WETransferNFTViewPageA);
