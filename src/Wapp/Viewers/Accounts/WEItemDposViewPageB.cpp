/*
 * Fills the shared statement page's hooks for a deposit and adds a date filter. Refresh goes to
 * the shared statement page. The filter button pushes the date range dialog, whose closing
 * callback hands the result to filterWithRange. That copies the two dates into the arguments of
 * the filtered statement verb. Both footers are enabled and disabled together, and both start
 * disabled while the deposit has a change in progress.
 */
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageB.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/View/VWPanoViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewController.h"
#include "src/Wapp/WAWapp.h"

OMDepositPtr WEItemDposViewPageB::deposit() const {
    auto shown = screen();
    return shown ? shown->Corn() : nullptr;
}

WEItemDposViewPageB::Rows WEItemDposViewPageB::storedLines() const {
    auto shown = deposit();
    // Lines stored for deposit statements under this deposit's id; none when no deposit is shown.
    return shown ? storedLinesOf(StatementTypeDeposit, shown->Id()) : Rows();
}

std::shared_ptr<VWInfoViewValueProvider> WEItemDposViewPageB::newDetailProvider() const {
    return std::make_shared<WEItemDposInfoViewValueProviderB>();
}

void WEItemDposViewPageB::customize() {
    auto screen = this->screen();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemB(), "ico-filter.png");
    auto shown = deposit();
    // With no deposit both footers stay enabled.
    enableFooters(!shown || !shown->isChangeInProgress());
}

void WEItemDposViewPageB::enableFooters(bool enabled) {
    auto screen = this->screen();
    if (!screen) return;
    if (screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(enabled);
    if (screen->MyFooterItemB()) screen->MyFooterItemB()->setEnabled(enabled);
}

void WEItemDposViewPageB::onFooterItemClicked(unsigned tag) {
    // Any tag but the action tag goes to the shared statement page.
    if (tag != VWBaseViewController::kFooterItemAction) {
        WEItemStatementViewPage::onFooterItemClicked(tag);
        return;
    }
    // Done hands back the range; back tells nothing.
    auto dialog = std::make_shared<DGDateRangeViewController>();
    // The dialog's callback holds the page weakly; a page gone by the time the dialog closes gets
    // nothing.
    dialog->setOnViewControllerClosed([weak = kv::weakSelf(this)](const kv::ObjectPtr&, const kv::Value& range) {
        if (auto page = weak.lock()) page->filterWithRange(range);
    });
    if (auto navigation = WAWapp::Current()->NavigationController()) navigation->pushViewController(dialog, true);
}

void WEItemDposViewPageB::filterWithRange(const kv::Value& range) {
    // A result that is not a dictionary sends no request.
    if (!range.isDictionary()) return;
    kv::Dictionary args;
    // Only these two keys are copied; any other key in the result is dropped.
    for (const char* key : {"MinDate", "MaxDate"}) args[key] = range[key];
    ask(OMVerbs::StatementFiltered, args);
}

std::shared_ptr<kv::ui::TableViewCell> WEItemDposViewPageB::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    // A new cell gets a default icon, which every filled row then replaces by its kind.
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-card.png");
    auto statement = entityAt(indexPath);
    if (!statement) return cell;
    // Nonzero kind means obligor and zero obligee, the same rule as kindText.
    const bool obligor = statement->Kind() != 0;
    cell->imgIcon()->setImage(kv::ui::Image::named(obligor ? "ico-obligor.png" : "ico-obligee.png"));
    // The line's text fields are filled by the shared statement page.
    showLine(*cell, *statement);
    return cell;
}

KV_UI_REGISTER_CLASS(WEItemDposViewPageB);
