#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageB.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMStandingEvent.h"
#include "src/Core/ObjectModel/OMStandingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Shared/WERows.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewController.h"
#include "src/Wapp/WAWapp.h"

kv::Array WEStandingOEViewPageB::rowsOf(const std::shared_ptr<OMStandingOrder>& order) {
    return order ? WERowsOf(order->StandingEvents()) : kv::Array();
}

void WEStandingOEViewPageB::customize() {
    if (auto s = MyViewController()) VWBaseViewController::showItem(s->MyFooterItemA(), "ico-load.png");
}

void WEStandingOEViewPageB::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("ViewName.StandingEvent.List"));
}

std::shared_ptr<kv::ui::TableViewCell> WEStandingOEViewPageB::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-transfer.png");
    const auto row = static_cast<size_t>(indexPath.row);
    auto execution =
        row < DataSource().size() ? std::dynamic_pointer_cast<OMStandingEvent>(DataSource()[row].object()) : nullptr;
    if (!execution) return cell;
    cell->setTag(execution->Id());
    cell->lblHeader()->setText(USString::persianizeDigitsInString(execution->DocumentNumber()));
    cell->lblParamA()->setText(
        CELocalizedText::textForKey(execution->isSuccess() ? "IncomingEvent.Success" : "IncomingEvent.Failure"));
    cell->lblParamB()->setText(USString::persianizeDigitsInString(DateExtender::asString(execution->TransactionAt())));
    return cell;
}

void WEStandingOEViewPageB::tableViewDidSelectRowAtIndexPath(kv::ui::TableView& table,
                                                             const kv::ui::IndexPath& indexPath) {
    auto cell = table.cellForRowAtIndexPath(indexPath);
    auto execution = cell ? OMStandingEventRepository::Current()->getById(cell->tag()) : nullptr;
    auto screen = this->screen();
    auto app = WAWapp::Current();
    if (!execution || !screen || !app) return;
    auto item = VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
        execution, "StandingEvent", CELocalizedText::textForKey("ViewName.StandingEvent.Item"),
        screen->ExecutionValueProvider());
    app->NavigationController()->pushViewController(item, true);
}

KV_UI_REGISTER_CLASS(WEStandingOEViewPageB);
