/*
 * Lists the stored executions of the screen's standing order and opens one in an item screen on
 * tap. executionsOf reads them from the order, or gives an empty list when there is no order; page
 * A uses it to fill this page after a refresh. Each cell is tagged with the execution's Id and
 * shows the document number and the date with persianized digits, plus a success or failure text.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageB.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewController.h"
#include "src/Wapp/WAWapp.h"

WEStandingOEViewPageB::Entities WEStandingOEViewPageB::executionsOf(const std::shared_ptr<OMStandingOrder>& order) {
    return order ? order->StandingEvents() : Entities();
}

void WEStandingOEViewPageB::customize() {
    if (auto s = screen()) VWBaseViewController::showItem(s->MyFooterItemA(), "ico-load.png");
}

void WEStandingOEViewPageB::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("ViewName.StandingEvent.List"));
}

std::shared_ptr<kv::ui::TableViewCell> WEStandingOEViewPageB::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    // When no reusable cell exists under the identifier "Cell", a new cell with the transfer icon
    // is made.
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-transfer.png");
    auto execution = entityAt(indexPath);
    // A row without an entity returns the cell unfilled, so a reused cell keeps what it showed
    // before.
    if (!execution) return cell;
    cell->setTag(execution->Id());
    cell->lblHeader()->setText(USString::persianizeDigitsInString(execution->DocumentNumber()));
    cell->lblParamA()->setText(
        CELocalizedText::textForKey(execution->isSuccess() ? "IncomingEvent.Success" : "IncomingEvent.Failure"));
    cell->lblParamB()->setText(USString::persianizeDigitsInString(DateExtender::asString(execution->TransactionAt())));
    return cell;
}

void WEStandingOEViewPageB::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    auto execution = entityAt(indexPath);
    auto screen = this->screen();
    auto app = WAWapp::Current();
    if (!execution || !screen || !app) return;
    // The item screen uses the "StandingEvent" layout and the screen's execution provider, so its
    // computed rows come from WEStandingOEInfoViewValueProviderB.
    auto item = VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
        execution, "StandingEvent", CELocalizedText::textForKey("ViewName.StandingEvent.Item"),
        screen->ExecutionValueProvider());
    app->NavigationController()->pushViewController(item, true);
}

KV_UI_REGISTER_CLASS(WEStandingOEViewPageB);
