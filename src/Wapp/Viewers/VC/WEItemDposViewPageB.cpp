/*
 * Drives the deposit statement list. The page reaches its deposit through its screen, sends change
 * requests by verb with itself as event handler, and fills the list from the answer. A "statement"
 * request shows the deposit's stored statements. A "statementfiltered" request, built from the
 * date range dialog, shows only the items its answer carries. While a request runs, the list shows
 * loading and both footers are disabled. Completion or failure of a known verb unregisters the
 * page, sets the list state and re-enables the footers. Selecting a row opens that statement's
 * detail screen.
 */
#include "src/Wapp/Viewers/VC/WEItemDposViewPageB.h"

#include "halvik/Core/USString.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWPanoViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewController.h"
#include "src/Wapp/Viewers/VC/WEChangeFailure.h"
#include "src/Wapp/Viewers/VC/WEItemDposInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/VC/WEItemDposViewController.h"
#include "src/Wapp/Viewers/VC/WERows.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWapp.h"

// Null without a deposit screen; ask and both change callbacks then do nothing.
OMDepositPtr WEItemDposViewPageB::deposit() const {
    auto screen = std::dynamic_pointer_cast<WEItemDposViewController>(MyViewController());
    return screen ? screen->Corn() : nullptr;
}

void WEItemDposViewPageB::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("HT.ItemDpos.B"));
}

void WEItemDposViewPageB::customize() {
    auto screen = MyViewController();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemB(), "ico-filter.png");
    auto shown = deposit();
    // Footers are enabled when there is no deposit. They are disabled while the deposit already
    // has a change running, for example a refresh still in flight when the page is customized
    // again.
    enableFooters(!shown || !shown->isChangeInProgress());
}

void WEItemDposViewPageB::enableFooters(bool enabled) {
    auto screen = MyViewController();
    if (!screen) return;
    // Each footer item is checked for null before it is enabled or disabled.
    if (screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(enabled);
    if (screen->MyFooterItemB()) screen->MyFooterItemB()->setEnabled(enabled);
}

void WEItemDposViewPageB::onFooterItemClicked(unsigned tag) {
    if (tag == VWBaseViewController::kFooterItemRefresh) {
        // A refresh sends the plain verb with no arguments.
        ask("statement", {});
    } else if (tag == VWBaseViewController::kFooterItemAction) {
        // Done hands back the range; back tells nothing.
        auto dialog = std::make_shared<DGDateRangeViewController>();
        // The dialog's callback holds the page weakly, so a page released before the dialog closes
        // is skipped.
        std::weak_ptr<kv::ui::View> weakSelf = self();
        dialog->setOnViewControllerClosed([weakSelf](const kv::ObjectPtr&, const kv::Value& range) {
            if (auto page = std::dynamic_pointer_cast<WEItemDposViewPageB>(weakSelf.lock()))
                page->filterWithRange(range);
        });
        // The dialog goes on the app's navigation controller rather than on this page's screen.
        if (auto navigation = WAWapp::Current()->NavigationController()) navigation->pushViewController(dialog, true);
    }
}

void WEItemDposViewPageB::filterWithRange(const kv::Value& range) {
    // A range that is not a dictionary sends no request.
    if (!range.isDictionary()) return;
    kv::Dictionary args;
    // Only the two date keys are copied; a range of {MinDate, MaxDate, X} sends just MinDate and
    // MaxDate, and a missing key is copied as whatever range[key] yields.
    for (const char* key : {"MinDate", "MaxDate"}) args[key] = range[key];
    ask("statementfiltered", args);
}

void WEItemDposViewPageB::ask(const std::string& verb, const kv::Dictionary& args) {
    auto shown = deposit();
    if (!shown) return;
    // The page registers as the handler for this request, and both callbacks remove it again.
    shown->changeWithVerb(verb, args, std::dynamic_pointer_cast<DTChangeEventHandler>(self()));
    // Loading state and disabled footers last until a callback for one of the two verbs arrives.
    setStateOnLoadingWithMessage();
    enableFooters(false);
}

void WEItemDposViewPageB::onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) {
    (void)sender;
    auto shown = deposit();
    if (!shown || !args) return;
    // Unregistration happens before the verb check, so a callback for any verb ends this page's
    // listening.
    shown->excludeChangeEventHandler(std::dynamic_pointer_cast<DTChangeEventHandler>(self()));
    if (args->Verb() == "statement") {
        // A refresh lists the deposit's stored statements.
        setStateOnSuccessWithMessage("", WERowsOf(shown->Statements()));
    } else if (args->Verb() == "statementfiltered") {
        // A filtered answer lists its changed items instead of the stored statements.
        setStateOnSuccessWithMessage("", WERowsOf(args->ChangedItems()));
    } else {
        // Other verbs leave the loading state and the disabled footers as they are.
        return;
    }
    enableFooters(true);
}

void WEItemDposViewPageB::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    (void)sender;
    auto shown = deposit();
    if (!shown || !args) return;
    shown->excludeChangeEventHandler(std::dynamic_pointer_cast<DTChangeEventHandler>(self()));
    if (args->Verb() != "statement" && args->Verb() != "statementfiltered") return;
    // The second argument passes whether the deposit holds no stored statements.
    setStateOnFailureWithMessage("", shown->Statements().empty());
    enableFooters(true);
    // The error is shown after the list state and footers are restored.
    WEShowChangeFailure(WAErrorContextCommon, args);
}

std::shared_ptr<kv::ui::TableViewCell> WEItemDposViewPageB::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<VWViewCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-card.png");
    const auto row = static_cast<size_t>(indexPath.row);
    auto statement = row < DataSource().size() ? DataSource()[row].objectAs<OMStatement>() : nullptr;
    if (!statement) return cell;
    auto currency = statement->FinancialAccount() ? statement->FinancialAccount()->Currency() : nullptr;
    // Any nonzero kind gets the obligor icon; only kind 0 gets the obligee icon.
    const bool obligor = statement->Kind() != 0;
    cell->imgIcon()->setImage(kv::ui::Image::named(obligor ? "ico-obligor.png" : "ico-obligee.png"));
    // Amounts are decorated with the account's currency, which is null when the statement has no
    // account.
    cell->lblHeader()->setText(WEItemDposInfoViewValueProviderB::kindText(statement->Kind()) + " " +
                               WAHelper::decorateAmount(statement->ChangeAmount().abs(), currency));
    cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.Statement.A") +
                               WAHelper::decorateAmount(statement->Withdrawable(), currency));
    cell->lblParamB()->setText(USString::persianizeDigitsInString(DateExtender::asString(statement->CommittedAt())));
    // The statement id rides on the cell's tag, and selection uses it to look the statement up.
    cell->setTag(statement->Id());
    return cell;
}

void WEItemDposViewPageB::tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView,
                                                           const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.cellForRowAtIndexPath(indexPath);
    if (!cell) return;
    // The tag is narrowed to int32 for the repository lookup, and an id that is not found opens
    // nothing.
    auto statement = OMStatementRepository::Current()->getById(static_cast<int32_t>(cell->tag()));
    if (!statement) return;
    // The member keeps the provider alive beyond this call, and each selection replaces the
    // previous one.
    detailProvider_ = std::make_shared<WEItemDposInfoViewValueProviderB>();
    auto detail = VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
        statement, "Statement", CELocalizedText::textForKey("ViewName.Statement.Item"), detailProvider_);
    // Without a navigation controller, the detail screen is built but not shown.
    if (auto navigation = WAWapp::Current()->NavigationController()) navigation->pushViewController(detail, true);
}
