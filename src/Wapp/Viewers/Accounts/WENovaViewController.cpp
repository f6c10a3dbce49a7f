/*
 * Drives the three add-by-number forms. Each subclass supplies a WENovaKind that the page reads to
 * build its fields and checks. After validation, the page's add button reaches add, which first
 * reads the typed name and number through typedValues. Verifications are handed to a repository
 * with this controller as change handler. Their answer arrives in onChangeCompleted or
 * onChangeException, which detach from the repository and hide the overlay. They then either
 * finish with the first changed item or show a message.
 */
#include "src/Wapp/Viewers/Accounts/WENovaViewController.h"

#include <optional>

#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMCounterparty.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAHelper.h"

namespace {

// Name and number as typed; refused (with the alert) when the number holds a
// separator, or either a direction control.
bool typedValues(const WENovaViewPage& page, std::string& name, std::string& number) {
    // A missing field and an empty value both give an empty string.
    name = page.txtName ? page.txtName->Value().value_or("") : std::string();
    number = page.txtNumber ? page.txtNumber->Value().value_or("") : std::string();
    const std::string nameField = page.txtName ? page.txtName->TextCoeur()->placeholder() : std::string();
    const std::string field = page.txtNumber ? page.txtNumber->TextCoeur()->placeholder() : std::string();
    // Because of the short-circuit, the number is checked only once the name has passed.
    return WAHelper::acceptsAsText({{nameField, name}}) && WAHelper::acceptsAsCommandValues({{field, number}});
}

// A ticked box gives 2; an unticked box (the page sets it unticked when built), a hidden one or a
// missing one gives 3, and the deposit form stores 3 locally and verifies 2.
int32_t ownershipOf(const WENovaViewPage& page) { return page.cbxOwnership && page.cbxOwnership->Checked() ? 2 : 3; }

}  // namespace

void WENovaViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<WENovaViewPage>(Kind().layout);
    if (!page) return;
    // ctor reads Kind() back through the page's screen and adds validators to it, so it must run
    // after the page is loaded.
    page->ctor();
    // Kept for add, which shows it while a verification is pending, and for the change callbacks,
    // which hide it.
    hudProgressBar_ =
        ProgressOverlayExtender::showWithView(view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage"));
}

void WENovaViewController::viewWillAppear(bool animated) {
    VWFormViewController::viewWillAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey(Kind().headerKey));
}

void WENovaViewController::onHeaderItemClicked(unsigned) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WENovaViewController::finish(const kv::ObjectPtr& item) {
    if (OnViewControllerClosed()) OnViewControllerClosed()(selfController(), kv::Value(item));
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WENovaViewController::onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr& args) {
    leaveRepository();
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // A completion without a changed item means nothing came back; with several, only the first is
    // handed on.
    if (args && !args->ChangedItems().empty()) {
        finish(args->ChangedItems().front());
        return;
    }
    // With no arguments the alert gets an empty text; the base form's notFoundText is empty too.
    UIAlertViewExtender::popup(args ? notFoundText(*args) : std::string());
}

void WENovaViewController::onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) {
    leaveRepository();
    if (hudProgressBar_) hudProgressBar_->hide(true);
    WEErrorAlert::show(args ? args->Exception() : nullptr, errorContext());
}

const WENovaKind& WENovaCardViewController::Kind() const {
    // No anchors are needed: the field takes at most 16 characters, so 16 digits anywhere in it
    // fill it whole.
    static const WENovaKind kind{"WENovaCardViewPage",    "NovaItem.Card.ViewName", "NovaItem.Card.Name", 16,
                                 "NovaItem.Card.Number",  "VA.CardNumberEmpty",     "VA.CardNumberRegEx", "\\d{16}",
                                 "CheckBox.CardOwnership"};
    return kind;
}

void WENovaCardViewController::add(const WENovaViewPage& page) {
    std::string name, number;
    if (!typedValues(page, name, number)) return;
    auto card = OMCard::newWithNumberAndName(number, name, 2, ownershipOf(page));
    OMCardRepository::Current()->add(card);
    finish(card);
}

const WENovaKind& WENovaDposViewController::Kind() const {
    // The pattern is read when the form is built.
    static WENovaKind kind{"WENovaDposViewPage",     "NovaItem.Dpos.ViewName",      "NovaItem.Dpos.Name", 21,
                           "NovaItem.Dpos.Number",   "VA.DposNumberEmpty",          "VA.DposNumberRegEx", "",
                           "CheckBox.DposOwnership", kv::ui::KeyboardType::PhonePad};
    // Written on every call, so a changed configuration value reaches the next form built; the
    // empty pattern above is only the starting value.
    kind.pattern = WAHelper::configValueAsStringForKey("NumberFormatForDpos");
    return kind;
}

void WENovaDposViewController::add(const WENovaViewPage& page) {
    std::string name, number;
    if (!typedValues(page, name, number)) return;
    auto deposits = OMDepositRepository::Current();
    // One known only as a counterparty is not listed yet: the customer adds it.
    auto known = deposits->getBySign(number);
    // A match that is a real deposit is refused with the same text the verification uses for that
    // case.
    if (known && !OMCounterparty::is(*known)) {
        UIAlertViewExtender::popup(CELocalizedText::textForKey("FoundButNotNew"));
        return;
    }
    const int32_t ownership = ownershipOf(page);
    auto deposit = OMDeposit::newWithNumberAndName(number, name, ownership);
    if (ownership == 3) {
        // A counterparty entry with this number is turned into a listed deposit in place rather
        // than added a second time.
        if (known) {
            known->setName(name);
            known->setOwnership(ownership);
            known->setDepositType(0);
            known->saveChangesAvecNotifyEntityObservers(false, false);
            finish(known);
            return;
        }
        deposit->setDepositType(0);
        deposits->add(deposit);
        finish(deposit);
        return;
    }
    // The customer's own deposit is not stored here; this form is the handler, so the answer comes
    // back through onChangeCompleted or onChangeException.
    deposits->verify(deposit, kv::sharedSelf(this));
    if (hudProgressBar_) hudProgressBar_->show(true);
}

std::string WENovaDposViewController::notFoundText(const DTChangeCompletedEventArgs& args) const {
    // A completion tagged with the text FoundButNotNew gets that message; any other empty
    // completion, including one with a non-text tag, gets the not-found one.
    const bool known = args.Tag().isText() && args.Tag().asText() == "FoundButNotNew";
    return CELocalizedText::textForKey(known ? "FoundButNotNew" : "NovaDpos.NotFound");
}

void WENovaDposViewController::leaveRepository() {
    OMDepositRepository::Current()->excludeChangeEventHandler(kv::sharedSelf(this));
}

const WENovaKind& WENovaLoanViewController::Kind() const {
    // Anchored, with literal dots: four digit groups separated by dots and nothing else.
    static const WENovaKind kind{"WENovaLoanViewPage",
                                 "NovaItem.Loan.ViewName",
                                 "NovaItem.Loan.Name",
                                 21,
                                 "NovaItem.Loan.Number",
                                 "VA.LoanNumberEmpty",
                                 "VA.LoanNumberRegEx",
                                 "^\\d{1,4}\\.\\d{1,3}\\.\\d{1,8}\\.\\d{1,3}$",
                                 nullptr,
                                 kv::ui::KeyboardType::DecimalPad};
    return kind;
}

void WENovaLoanViewController::add(const WENovaViewPage& page) {
    std::string name, number;
    if (!typedValues(page, name, number)) return;
    // Every loan goes to the server; the form closes only when a completion carries an item back.
    OMLoanRepository::Current()->verify(OMLoan::initWithNameAndNumber(name, number), kv::sharedSelf(this));
    if (hudProgressBar_) hudProgressBar_->show(true);
}

std::string WENovaLoanViewController::notFoundText(const DTChangeCompletedEventArgs&) const {
    return CELocalizedText::textForKey("NovaLoan.NotFound");
}

void WENovaLoanViewController::leaveRepository() {
    OMLoanRepository::Current()->excludeChangeEventHandler(kv::sharedSelf(this));
}
