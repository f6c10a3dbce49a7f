/*
 * Runs the service payment screen. It loads its page, goes back through catalogue levels with
 * backStack_ when the header button is pressed, and refreshes the catalogue from the footer
 * button. payFor validates the form, copies the typed values into the profile's elements, builds
 * an OMPayment that reports back to this screen, and passes it through WEBeforeSending before the
 * first phase. When the first phase completes, a confirmation dialog opens, and confirming it
 * starts the second phase. When the second phase completes, the screen returns to the root and
 * pushes the receipt. Each started or refresh step shows hudProgressBar_, and each completed or
 * exception callback hides it.
 */
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"

#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Payment/WVConfirmzViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentCells.h"
#include "src/Wapp/Viewers/Payment/WVPaymentSupport.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVReceipt.h"
#include "src/Wapp/Viewers/Shared/WEBeforeSending.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWapp.h"

void WVPaymentsViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<WVPaymentsViewPage>("WVPaymentsViewPage");
    // If the page fails to load, the method returns before the overlay is created, so
    // hudProgressBar_ stays null; that is why every show and hide checks it first.
    if (!page) return;
    showItem(MyHeaderItemA(), "ico-back.png");
    showItem(MyFooterItemA(), "ico-load.png");
    page->ctor();
    hudProgressBar_ =
        ProgressOverlayExtender::showWithView(view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage"));
    backStack_.clear();
}

void WVPaymentsViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    // Only at the root level are the title and the refresh button restored; deeper levels keep the
    // title set when they were opened.
    if (backStack_.empty()) {
        MyHeaderText()->setText(CELocalizedText::textForKey("HT.Payment"));
        MyFooterItemA()->setHidden(false);
    }
}

void WVPaymentsViewController::showRootLevel() {
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.Payment"));
    MyFooterItemA()->setHidden(false);
    if (auto page = this->page()) page->showRoot();
}

void WVPaymentsViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    auto page = this->page();
    // With nothing to go back to, or no page, the header button pops this screen off the
    // navigation stack.
    if (backStack_.empty() || !page) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    const auto level = backStack_.back();
    backStack_.pop_back();
    const auto& group = level.group;
    // The popped level decides what is shown. A profiles level shows its group's profiles, or an
    // empty list when it has no group. A group level shows that group's child services. A level
    // with no group shows the root.
    if (level.profiles) {
        MyHeaderText()->setText(WVTitleAdapter::nameOf(group));
        page->populatePaymentProfiles(group ? group->PaymentProfiles() : std::vector<OMPaymentProfilePtr>{}, group);
    } else if (group) {
        MyHeaderText()->setText(WVTitleAdapter::nameOf(group));
        page->populatePaymentServices(group->Children(), group);
    } else {
        showRootLevel();
    }
}

void WVPaymentsViewController::onFooterItemClicked(unsigned tag) {
    VWFormViewController::onFooterItemClicked(tag);
    auto catalogue = OMPaymentServiceRepository::Current();
    // The catalogue's change handlers are dropped before this screen is passed as the handler for
    // this refresh, and the refresh result arrives in onChangeCompleted or onChangeException.
    catalogue->removeChangeEventHandlers();
    catalogue->changeWithVerb(OMVerbs::Any, {}, sharedSelf(this));
    if (hudProgressBar_) hudProgressBar_->show(true);
}

void WVPaymentsViewController::onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    if (auto page = this->page()) page->showRoot();
}

void WVPaymentsViewController::onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // When the event carries no args, a null exception goes to the alert.
    WEErrorAlert::show(args ? args->Exception() : nullptr, WAErrorContextCommon);
}

void WVPaymentsViewController::clearValidators() {
    // Validators() is copied into a local value, so excluding validators inside the loop does not
    // touch the sequence being walked.
    const auto validators = Validators();
    for (const auto& validator : validators) excludeValidator(validator);
}

void WVPaymentsViewController::chooseCardFor(const std::shared_ptr<WVElementViewCell>& cell) {
    auto chooser = WVPaymentSupport::cardChooser();
    auto weak = weakSelf(this);
    std::weak_ptr<WVElementViewCell> weakCell = cell;
    // The weak captures keep the chooser from holding the screen or the cell alive. The chosen
    // item's value becomes the source card, and the cell's source button shows that item.
    chooser->setOnItemSelected([weak, weakCell](const CETitleValuePtr& item) {
        auto screen = weak.lock();
        if (!screen || !item) return;
        screen->source_ = item->Value().objectAs<OMCard>();
        if (auto c = weakCell.lock()) c->btnSource->setCoeur(item);
    });
    WVPaymentSupport::presentModally(chooser, selfController());
}

void WVPaymentsViewController::payFor(const OMPaymentProfilePtr& profile) {
    // Any editing in progress ends before the form is validated and its values are read.
    if (auto responder = kv::ui::View::currentFirstResponder()) responder->resignFirstResponder();
    if (!validate() || !profile || !source_) return;
    // The typed values travel unescaped in the payment commands.
    std::vector<std::pair<std::string, std::string>> typed;
    auto page = this->page();
    if (auto form = page ? page->ElementForm() : nullptr) {
        // Each row gives a pair of its field's placeholder and its typed value, with an empty
        // string when nothing is typed. If acceptsAsCommandValues refuses the pairs, payFor
        // returns before any element is changed.
        for (const auto& row : form->valueRows())
            typed.emplace_back(row->txtValue->TextCoeur()->placeholder(), row->txtValue->Value().value_or(""));
    }
    if (!WAHelper::acceptsAsCommandValues(typed)) return;
    auto form = page ? page->ElementForm() : nullptr;
    // Typed values are stored only when the profile has elements, and rows without an element are
    // skipped.
    if (form && !profile->PaymentElements().empty()) {
        for (const auto& row : form->valueRows()) {
            if (const auto& element = row->Element()) element->setValue(row->txtValue->Value().value_or(""));
        }
    }
    // The payment holds the screen until it is over; the screen keeps no hold on it.
    auto payment = OMPayment::initWithPaymentProfile(profile, sharedSelf(this));
    payment->setCard(source_);
    // Refused or asked before the card's secrets: none is typed for a
    // payment that cannot go or that the customer then declines.
    auto weak = weakSelf(this);
    WEBeforeSending::check(
        payment->earlierUnknownOutcome(),
        [weak, payment] {
            // The proceed callback captures the payment, which keeps it alive until
            // WEBeforeSending calls back. Through the weak reference, the payment runs only if the
            // screen still exists.
            if (auto screen = weak.lock()) WVPaymentSupport::executeWithSecrets(payment, screen->selfController());
        },
        [weak] {
            if (auto screen = weak.lock()) screen->backToStart();
        });
}

void WVPaymentsViewController::onCommandStarted() {
    if (hudProgressBar_) hudProgressBar_->show(true);
}

void WVPaymentsViewController::onConfirmStarted() {
    if (hudProgressBar_) hudProgressBar_->show(true);
}

void WVPaymentsViewController::onCommandCompleted(const std::shared_ptr<OMPayment>& payment) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // The second phase runs only when the dialog closes with a dictionary whose "Confirmed" value
    // is true; any other close leaves the payment unconfirmed.
    auto dialog = WVConfirmzViewController::initWithPayment(payment);
    dialog->setOnViewControllerClosed([payment](const kv::ObjectPtr&, const kv::Value& result) {
        if (result.isDictionary() && result["Confirmed"].asBool()) payment->confirm();
    });
    WVPaymentSupport::presentModally(dialog, selfController());
}

void WVPaymentsViewController::backToStart() {
    // The catalogue's root is where a payment starts; the item's form, with
    // its typed values, is left behind.
    backStack_.clear();
    showRootLevel();
}

void WVPaymentsViewController::onCommandException(const std::shared_ptr<OMPayment>&, const kv::ExceptionPtr& error) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // The alert text is built in the payment error context, and the localized failure message is
    // passed along.
    WEErrorAlert::show(error, [](const kv::ExceptionPtr& e) {
        return WAErrorMessageBuilder::buildWithContext(WAErrorContextPayment, std::nullopt, e,
                                                       CELocalizedText::textForKey("Payment.Msg.Failure"));
    });
}

void WVPaymentsViewController::onConfirmException(const std::shared_ptr<OMPayment>& payment,
                                                  const kv::ExceptionPtr& error) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    WEErrorAlert::showForConfirmation(
        error,
        [](const kv::ExceptionPtr& e) {
            // Confirmation errors are looked up in both the common and the payment contexts, and
            // the last callback sends the screen back to the root.
            return WAErrorMessageBuilder::buildWithAnyContextIn({WAErrorContextCommon, WAErrorContextPayment},
                                                                std::nullopt, e,
                                                                CELocalizedText::textForKey("Payment.Msg.Failure"));
        },
        [weak = weakSelf(this)] {
            if (auto screen = weak.lock()) screen->backToStart();
        });
}

void WVPaymentsViewController::onConfirmCompleted(const std::shared_ptr<OMPayment>& payment) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // After success, the back stack is cleared and the root is shown. A receipt is pushed only
    // when the payment carries a shopping profile.
    backStack_.clear();
    if (auto page = this->page()) page->showRoot();
    if (!payment->ShopingProfile()) return;
    auto receipt = VWItemViewController::initWithDataSource(WVReceipt::sectionsOf(*payment->ShopingProfile()),
                                                            CELocalizedText::textForKey("ViewName.ShopingProfile"));
    if (auto nav = navigationController()) nav->pushViewController(receipt, true);
}
