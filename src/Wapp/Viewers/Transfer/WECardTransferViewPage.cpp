/*
 * Builds and drives the card-transfer form for its controller. ctor runs from the controller's
 * viewDidLoad and needs the outlets connected. It sets the segment from a registry switch, fills
 * the source given by the opener and stores the waiting overlay on the controller. It then adds
 * validators, of which the two target checks are enabled one at a time by showSegment. The
 * choosers and targetTyped write the picked source or target into the controller and onto the
 * buttons, and the transfer button hands over to the controller's startTransfer.
 */
#include "src/Wapp/Viewers/Transfer/WECardTransferViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"
#include "src/Wapp/WAHelper.h"

namespace {

// The deployment switch of card-to-deposit transfers; a missing value counts as on.
bool cardToDepositAvailable() {
    // Passing true makes a missing switch count as on.
    return CERegistry::Current()->isSwitchOn("CardToDepositTransferServiceIsAvailable", true);
}

}  // namespace

bool WECardTransferViewPage::isCardToCard() const {
    // A missing control counts as the deposit segment.
    return sgcTarget && sgcTarget->selectedSegmentIndex() == kSegmentCard;
}

void WECardTransferViewPage::ctor() {
    sgcTarget->setTitle(CELocalizedText::textForKey("Transfer.Card.Segment.Dpos"), kSegmentDeposit);
    sgcTarget->setTitle(CELocalizedText::textForKey("Transfer.Card.Segment.Card"), kSegmentCard);
    if (cardToDepositAvailable()) {
        sgcTarget->setSelectedSegmentIndex(kSegmentDeposit);
        sgcTarget->setHidden(false);
    } else {
        sgcTarget->setSelectedSegmentIndex(kSegmentCard);
        sgcTarget->setHidden(true);
        // The rows below close up into the control's place.
        const double shift = btnSource->frame().origin.y - sgcTarget->frame().origin.y;
        for (const kv::ui::ViewPtr& view : {kv::ui::ViewPtr(btnSource), kv::ui::ViewPtr(btnTarget),
                                            kv::ui::ViewPtr(txtAmount), kv::ui::ViewPtr(btnTransfer)}) {
            auto frame = view->frame();
            frame.origin.y -= shift;
            view->setFrame(frame);
        }
    }
    btnTransfer->setTitle(CELocalizedText::textForKey("Button.Transfer.Start"));

    btnSource->setTitle(CELocalizedText::textForKey("Chooser.Title.SrcCard"));
    btnSource->setImage(kv::ui::Image::named("transfer-st.png"));
    btnTarget->setImage(kv::ui::Image::named("transfer-st.png"));

    auto owner = screen();
    if (!owner) return;
    // Set only when the opener passed a card through initWithSource or setSource.
    if (auto& source = owner->Source()) {
        btnSource->setCoeur(CETitleValue::initWithTitle(source->Number(), kv::Value(source)));
        txtAmount->setCurrency(source->Currency());
    }
    // Stored on the controller, whose command and confirm callbacks show and hide it.
    owner->setHudProgressBar(ProgressOverlayExtender::showWithView(
        owner->view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));
    txtAmount->setTextFieldEventHandler(sharedSelf(this));
    // The home currency until the customer picks a source.
    txtAmount->setCurrency(OMCurrencyRepository::Current()->getBySign("IRR"));

    owner->includeValidator(std::make_shared<ZNEmptyValueValidator>(
        btnSource, CELocalizedText::textForKey("Transfer.Validation.Source.Card")));
    owner->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(txtAmount, CELocalizedText::textForKey("Transfer.Validation.Amount")));
    evvTargetDpos = std::make_shared<ZNEmptyValueValidator>(
        btnTarget, CELocalizedText::textForKey("Transfer.Validation.Target.Dpos"));
    evvTargetCard = std::make_shared<ZNEmptyValueValidator>(
        btnTarget, CELocalizedText::textForKey("Transfer.Validation.Target.Card"));
    // Both target validators are registered; showSegment enables only the one for the current
    // segment.
    owner->includeValidator(evvTargetDpos);
    owner->includeValidator(evvTargetCard);
    // Runs last so that both validators exist before they are enabled or disabled.
    showSegment();
}

// The target chooser's title and the one target check follow the segment.
// A kept target shows while it is of the segment's kind, the one it would go to.
void WECardTransferViewPage::showSegment() {
    const bool cardToCard = isCardToCard();
    btnTarget->setTitle(CELocalizedText::textForKey(cardToCard ? "Chooser.Title.TrgCard" : "Chooser.Title.TrgDpos"));
    auto owner = screen();
    if (btnTarget->Coeur() && owner && owner->targetFitsSegment(cardToCard)) btnTarget->setCoeur(btnTarget->Coeur());
    if (evvTargetDpos) evvTargetDpos->setEnabled(!cardToCard);
    if (evvTargetCard) evvTargetCard->setEnabled(cardToCard);
}

void WECardTransferViewPage::sgcTarget_ValueChanged(const kv::ObjectPtr&) { showSegment(); }

void WECardTransferViewPage::btnTransfer_Clicked(const kv::ObjectPtr&) {
    if (auto owner = screen()) owner->startTransfer();
}

void WECardTransferViewPage::chooseSource() {
    auto owner = screen();
    if (!owner) return;
    auto chooser = VWListViewController::initAsListOnlyWithDataSourceAndArgs(
        OMCardRepository::Current()->getAsSource(),
        {{"ViewName", kv::Value(CELocalizedText::textForKey("HT.SourceCard"))},
         {"TextHint", kv::Value(CELocalizedText::textForKey("TextHint.Card"))}});
    auto weak = weakSelf(this);
    chooser->setOnItemSelected([weak](const CETitleValuePtr& item) {
        auto page = weak.lock();
        auto owner = page ? page->screen() : nullptr;
        if (!owner || !item) return;
        // A value that is not a card clears the controller's source; the currency changes only for
        // a real card.
        auto card = item->Value().objectAs<OMCard>();
        owner->setSource(card);
        page->btnSource->setCoeur(item);
        if (card) page->txtAmount->setCurrency(card->Currency());
    });
    owner->presentModalViewController(chooser, true);
}

void WECardTransferViewPage::chooseTarget() {
    auto owner = screen();
    if (!owner) return;
    // The segment is read when the chooser opens, which decides both the list and how typed text
    // is resolved.
    const bool cardToCard = isCardToCard();
    auto chooser = VWListViewController::initAsComboBoxWithDataSourceAndArgs(
        cardToCard ? OMCardRepository::Current()->getAsTarget() : OMDepositRepository::Current()->getAsTarget(),
        {{"ViewName", kv::Value(CELocalizedText::textForKey(cardToCard ? "HT.TargetCard" : "HT.TargetDpos"))},
         {"TextHint", kv::Value(CELocalizedText::textForKey(cardToCard ? "TextHint.Card" : "TextHint.Dpos"))}});
    // A card number is digits; a deposit number digits and dashes.
    chooser->setEntryKeyboardType(cardToCard ? kv::ui::KeyboardType::NumberPad : kv::ui::KeyboardType::PhonePad);
    auto weak = weakSelf(this);
    chooser->setOnItemSelected([weak](const CETitleValuePtr& item) {
        auto page = weak.lock();
        auto owner = page ? page->screen() : nullptr;
        if (!owner || !item) return;
        owner->setTarget(item->Value().objectAs<OMAccount>());
        page->btnTarget->setCoeur(item);
    });
    // Text typed into the combo box takes the targetTyped path, not the selection path.
    chooser->setOnItemInserted([weak](const std::string& text) {
        if (auto page = weak.lock()) page->targetTyped(text);
    });
    owner->presentModalViewController(chooser, true);
}

// A typed number or name: a stored account it names, else a new target of
// the segment's kind, kept only once a transfer to it is confirmed.
void WECardTransferViewPage::targetTyped(const std::string& text) {
    auto owner = screen();
    // Done on an empty entry names no account (an empty number would drop a
    // word from the command, and every card from the bank has an empty name).
    if (!owner || text.empty()) return;
    std::shared_ptr<OMAccount> target;
    if (isCardToCard()) {
        // A stored account whose sign matches the text is used as it is.
        target = OMCardRepository::Current()->getBySign(text);
    } else {
        target = OMDepositRepository::Current()->getBySign(text);
    }
    if (!target) {
        // The typed text itself would travel in the command.
        const char* field = isCardToCard() ? "Chooser.Title.TrgCard" : "Chooser.Title.TrgDpos";
        // Text the helper refuses leaves the current target unchanged.
        if (!WAHelper::acceptsAsCommandValues({{CELocalizedText::textForKey(field), text}})) return;
        if (isCardToCard()) {
            // The AccountOwnershipTarget mark is what makes onConfirmCompleted offer to keep the
            // account.
            target = OMCard::newWithNumberAndOwnership(text, AccountOwnershipTarget);
        } else {
            target = OMDeposit::newWithNumberAndOwnership(text, AccountOwnershipTarget);
        }
    }
    owner->setTarget(target);
    // The button shows the typed text as the target's title.
    btnTarget->setCoeur(CETitleValue::initWithTitle(text, kv::Value(target)));
}

const kv::ui::Connections& WECardTransferViewPage::connections() const {
    using Page = WECardTransferViewPage;
    // Built once: the base form's connections plus this page's outlets and action selectors.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("sgcTarget", &Page::sgcTarget),
                                               kv::ui::outlet("btnSource", &Page::btnSource),
                                               kv::ui::outlet("btnTarget", &Page::btnTarget),
                                               kv::ui::outlet("txtAmount", &Page::txtAmount),
                                               kv::ui::outlet("btnTransfer", &Page::btnTransfer),
                                               kv::ui::action("btnSource_Clicked:", &Page::chooseSource),
                                               kv::ui::action("btnTarget_Clicked:", &Page::chooseTarget),
                                               kv::ui::action("btnTransfer_Clicked:", &Page::btnTransfer_Clicked),
                                               kv::ui::action("sgcTarget_ValueChanged:", &Page::sgcTarget_ValueChanged),
                                           });
    return table;
}

// Registers the class under the name the controller passes to loadViewPage.
KV_UI_REGISTER_CLASS(WECardTransferViewPage);
