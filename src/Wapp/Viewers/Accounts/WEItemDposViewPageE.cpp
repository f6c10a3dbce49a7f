/*
 * Lists the deposit's periodic reports and lets the user refresh, add and delete them. Refresh and
 * delete both ask the deposit to change, with the page as handler, and show loading. The callbacks
 * remove the handler and, for the select and delete verbs, show the deposit's stored list again or
 * a failure with an alert. Adding pushes a form and shows the stored list when it closes. Deleting
 * starts with a long press that remembers the report in menuPeriodic_, goes through an action
 * sheet, and sends the delete after a confirmation.
 */
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageE.h"

#include <utility>

#include "platform/ui/ClassRegistry.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWPanoViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewController.h"
#include "src/Wapp/Viewers/Shared/WEDeletableListPage.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWapp.h"

OMDepositPtr WEItemDposViewPageE::deposit() const {
    auto shown = screen();
    return shown ? shown->Corn() : nullptr;
}

WEItemDposViewPageE::Entities WEItemDposViewPageE::storedPeriodics() const {
    auto shown = deposit();
    // Empty when no deposit is shown.
    return shown ? shown->Periodics() : Entities();
}

void WEItemDposViewPageE::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("HT.ItemDpos.E"));
}

void WEItemDposViewPageE::enableRefresh(bool enabled) {
    auto screen = this->screen();
    if (screen && screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(enabled);
}

void WEItemDposViewPageE::customize() {
    auto screen = this->screen();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemB(), "ico-add.png");
    // Both buttons are off while the page is loading.
    enableRefresh(!isLoading());
    if (screen->MyFooterItemB()) screen->MyFooterItemB()->setEnabled(!isLoading());
}

void WEItemDposViewPageE::onFooterItemClicked(unsigned tag) {
    auto shown = deposit();
    // With no deposit every button does nothing.
    if (!shown) return;
    if (tag == VWBaseViewController::kFooterItemRefresh) {
        // The deposit drops a request while another of its own runs, and no
        // answer would end the loading state: show the list it has.
        if (shown->isChangeInProgress()) {
            setStateOnStoredEntities(storedPeriodics());
            enableRefresh(true);
            return;
        }
        shown->changeWithVerb(OMVerbs::PeriodicSelect, {}, kv::sharedSelf(this));
        setStateOnLoadingWithMessage();
        enableRefresh(false);
    } else if (tag == VWBaseViewController::kFooterItemAction) {
        auto form = WEPeriodicViewController::initWithDeposit(shown);
        // Back from the form the list is what the phone holds: with the new
        // report when the bank took it, or, when its answer was lost, not
        // known until a refresh, which the list then asks for.
        form->setOnViewControllerClosed([weak = kv::weakSelf(this)](const kv::ObjectPtr&, const kv::Value&) {
            auto page = weak.lock();
            // A page gone by the time the form closes does nothing.
            if (page) page->setStateOnStoredEntities(page->storedPeriodics());
        });
        if (auto navigation = WAWapp::Current()->NavigationController()) navigation->pushViewController(form, true);
    }
}

void WEItemDposViewPageE::onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) {
    (void)sender;
    auto shown = deposit();
    if (!shown || !args) return;
    // The handler is removed first, whatever the verb.
    shown->excludeChangeEventHandler(kv::sharedSelf(this));
    if (args->Verb() == OMVerbs::PeriodicSelect) {
        // The list shows the deposit's stored reports, not the answer's items.
        setStateOnSuccessWithEntities(storedPeriodics());
        enableRefresh(true);
    } else if (args->Verb() == OMVerbs::PeriodicDelete) {
        // A delete never disabled refresh, so only the list is reset here.
        setStateOnSuccessWithEntities(storedPeriodics());
    }
}

void WEItemDposViewPageE::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    (void)sender;
    auto shown = deposit();
    if (!shown || !args) return;
    shown->excludeChangeEventHandler(kv::sharedSelf(this));
    // Failures of other verbs leave the page as it is.
    if (args->Verb() != OMVerbs::PeriodicSelect && args->Verb() != OMVerbs::PeriodicDelete) return;
    // Refresh is turned back on after either failed verb.
    enableRefresh(true);
    // A list that failed to load is told as a list's; a cancel as the report's.
    const auto describeAs = [](const char* heading) {
        return [heading](const kv::ExceptionPtr& e) {
            return WAErrorMessageBuilder::buildWithAnyContextIn({"periodicadd", "periodiccancel"}, std::nullopt, e,
                                                                CELocalizedText::textForKey(heading));
        };
    };
    // The heading used for a failed delete.
    const auto describe = describeAs("MsgBox.Periodic.Failure");
    if (args->Verb() != OMVerbs::PeriodicDelete) {
        // The second argument tells whether the deposit has no stored reports.
        setStateOnFailureWithMessage("", shown->Periodics().empty());
        WEErrorAlert::show(args->Exception(), describeAs("ErrorMessage.ListView.FailureLoading"));
        return;
    }
    // Without an answer the report may be cancelled: the list keeps it until
    // a refresh shows what the bank holds, and the alert says so.
    if (EXExchangeClient::isAnswerLost(args->Exception())) setStateOnStoredEntities(storedPeriodics());
    else setStateOnFailureWithMessage("", shown->Periodics().empty());
    // Every delete failure alerts through the change path, lost answer or not, with the
    // unknown-cancel key and the delete heading.
    WEErrorAlert::showForChange(args->Exception(), "MsgBox.Periodic.UnknownCancel", describe);
}

std::shared_ptr<kv::ui::TableViewCell> WEItemDposViewPageE::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    // A new cell gets the periodic icon.
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-periodics.png");
    auto periodic = entityAt(indexPath);
    if (!periodic) return cell;
    cell->lblHeader()->setText(WAHelper::itemTitleFromBlock("PeriodicType", periodic->stringOfPeriodicType()));
    cell->lblParamA()->setText(WAHelper::itemTitleFromBlock("DurationType", periodic->stringOfDurationType()));
    // The third line is cleared, so a reused cell shows nothing there.
    cell->lblParamB()->setText("");
    cell->setTag(periodic->Id());
    return cell;
}

void WEItemDposViewPageE::onListItemLongPressed(kv::ui::GestureRecognizer& press) {
    // A press outside any row, or on a row with no report, offers nothing.
    const auto row = WEDeletableList::pressedRow(*this, press);
    auto periodic = row ? entityAt(*row) : nullptr;
    if (!periodic) return;
    // Kept until the action sheet answers, since that callback carries only a button index.
    menuPeriodic_ = periodic;
    WEDeletableList::offerDelete(kv::sharedSelf(this), self());
}

void WEItemDposViewPageE::actionSheetClickedButtonAtIndex(kv::ui::ActionSheet&, int buttonIndex) {
    // Taken and cleared at once, so a later sheet answer can never reuse an old report.
    auto periodic = std::exchange(menuPeriodic_, nullptr);
    // Only button 0 goes on to the confirmation; any other button just drops the remembered
    // report.
    if (buttonIndex != 0 || !periodic) return;
    // The confirmation holds the page weakly and the report strongly. If the page or its deposit
    // is gone by then, nothing is sent.
    WEDeletableList::askDelete([weak = kv::weakSelf(this), periodic] {
        auto page = weak.lock();
        auto shown = page ? page->deposit() : nullptr;
        if (!shown) return;
        shown->changeWithVerb(OMVerbs::PeriodicDelete, {{"Periodic", kv::Value(kv::ObjectPtr(periodic))}}, page);
        // The delete shows loading but leaves refresh enabled.
        page->setStateOnLoadingWithMessage();
    });
}

KV_UI_REGISTER_CLASS(WEItemDposViewPageE);
