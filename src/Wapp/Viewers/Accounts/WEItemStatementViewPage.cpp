/*
 * Implements what the card and deposit statement pages share. Refresh, and the subclasses, go
 * through ask, which registers the page on the account's server work and shows the list loading.
 * The answer arrives on the account; the page unregisters and acts only on the two statement
 * verbs. It lists the stored lines after a statement, or the answer's changed items after a
 * filtered statement, and re-enables the footer. Selecting a row pushes a detail screen whose
 * value provider the page keeps alive.
 */
#include "src/Wapp/Viewers/Accounts/WEItemStatementViewPage.h"

#include <utility>

#include "halvik/Core/USString.h"
#include "src/Core/Data/DTChangable.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMStatementLines.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/Shared/WEItemPanoViewController.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWapp.h"

namespace {

// Answers for any other verb still unregister the page but leave the list and buttons as they are.
bool isStatementVerb(const std::string& verb) {
    return verb == OMVerbs::Statement || verb == OMVerbs::StatementFiltered;
}

}  // namespace

// The rows read through the shared lines object: the size and each line on demand.
WEItemStatementViewPage::Rows WEItemStatementViewPage::storedLinesOf(int32_t type, int32_t accountId) {
    auto lines = OMStatementLines::ofAccount(type, accountId);
    Rows::Learn count;
    // The count step is passed only while the lines are not yet counted. Otherwise Rows gets an
    // empty one.
    if (!lines->counted()) count = [lines] { lines->count(); };
    return Rows([lines] { return lines->size(); }, [lines](size_t row) { return lines->at(row); }, std::move(count));
}

void WEItemStatementViewPage::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    // The title comes from the subclass's key and is set again on each appearance.
    setViewName(CELocalizedText::textForKey(titleKey()));
}

void WEItemStatementViewPage::enableFooters(bool enabled) {
    auto screen = this->screen();
    if (screen && screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(enabled);
}

void WEItemStatementViewPage::onFooterItemClicked(unsigned tag) {
    // Refresh always asks for the full statement with no arguments, whatever filter was shown
    // last.
    if (tag == VWBaseViewController::kFooterItemRefresh) ask(OMVerbs::Statement, {});
}

void WEItemStatementViewPage::ask(const std::string& verb, const kv::Dictionary& args) {
    auto work = this->work();
    if (!work) return;
    work->changeWithVerb(verb, args, kv::sharedSelf(this));
    // The loading state and the disabled footer last until one of the change callbacks below.
    setStateOnLoadingWithMessage();
    enableFooters(false);
}

void WEItemStatementViewPage::onChangeCompleted(const kv::ObjectPtr& sender,
                                                const DTChangeCompletedEventArgsPtr& args) {
    (void)sender;
    auto shown = account();
    // With no account nothing can be unregistered or shown. With no arguments the page stays
    // registered.
    if (!shown || !args) return;
    shown->excludeChangeEventHandler(kv::sharedSelf(this));
    if (!isStatementVerb(args->Verb())) return;
    setStateOnSuccessWithEntities(
        args->Verb() == OMVerbs::Statement ? storedLines() : Rows(WEEntitiesOf<OMStatement>(args->ChangedItems())));
    enableFooters(true);
}

void WEItemStatementViewPage::onChangeException(const kv::ObjectPtr& sender,
                                                const DTChangeExceptionEventArgsPtr& args) {
    (void)sender;
    auto shown = account();
    if (!shown || !args) return;
    shown->excludeChangeEventHandler(kv::sharedSelf(this));
    if (!isStatementVerb(args->Verb())) return;
    // The failure state is told whether there are no stored lines.
    setStateOnFailureWithMessage("", storedLines().empty());
    enableFooters(true);
    WEErrorAlert::show(args->Exception(), WAErrorContextCommon);
}

void WEItemStatementViewPage::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    auto statement = entityAt(indexPath);
    if (!statement) return;
    // A new provider is made for each selection and replaces the one the previous detail screen
    // used.
    detailProvider_ = newDetailProvider();
    auto detail = VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
        statement, detailFile(), CELocalizedText::textForKey("ViewName.Statement.Item"), detailProvider_);
    if (auto navigation = WAWapp::Current()->NavigationController()) navigation->pushViewController(detail, true);
}

void WEItemStatementViewPage::showLine(VWViewCell& cell, const OMStatement& statement) {
    auto account = statement.FinancialAccount();
    // Without an account the amounts are decorated with no currency.
    auto currency = account ? account->Currency() : nullptr;
    // The sign of ChangeAmount is dropped, and the kind text tells credit from debit.
    cell.lblHeader()->setText(WEItemDposInfoViewValueProviderB::kindText(statement.Kind()) + " " +
                              WAHelper::decorateAmount(statement.ChangeAmount().abs(), currency));
    cell.lblParamA()->setText(CELocalizedText::textForKey("Adapter.Statement.A") +
                              WAHelper::decorateAmount(statement.Withdrawable(), currency));
    cell.lblParamB()->setText(USString::persianizeDigitsInString(DateExtender::asString(statement.CommittedAt())));
    cell.setTag(statement.Id());
}
