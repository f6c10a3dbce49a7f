/*
 * Draws the incoming-event rows and opens an event's details on a tap. Each row shows the credited
 * deposit's number, a success or failure label and the transaction date, with digits persianized.
 * The detail screen is built from the event, the "IncomingEvent" file and a value provider that
 * this page keeps alive.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageB.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Dialogs/DGFilterIEViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIInfoViewValueProviderB.h"
#include "src/Wapp/WAWapp.h"

std::shared_ptr<kv::ui::TableViewCell> WEStandingOIViewPageB::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) {
    auto event = entityAt(indexPath);
    // A missing event asks for a cell with id 0 and gets it back unfilled.
    auto cell = cellFor(table, event ? event->Id() : 0);
    if (!event) return cell;
    // An event without a target shows an empty header.
    cell->lblHeader()->setText(USString::persianizeDigitsInString(event->Target() ? event->Target()->Number() : ""));
    cell->lblParamA()->setText(
        CELocalizedText::textForKey(event->isSuccess() ? "IncomingEvent.Success" : "IncomingEvent.Failure"));
    cell->lblParamB()->setText(USString::persianizeDigitsInString(DateExtender::asString(event->TransactionAt())));
    return cell;
}

void WEStandingOIViewPageB::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    auto event = entityAt(indexPath);
    auto app = WAWapp::Current();
    if (!event || !app) return;
    // Each tap replaces the earlier provider, so only the newest detail screen keeps its provider
    // alive.
    provider_ = std::make_shared<WEStandingOIInfoViewValueProviderB>();
    auto screen = VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
        event, "IncomingEvent", CELocalizedText::textForKey("ViewName.StandingOrder.Item"), provider_);
    app->NavigationController()->pushViewController(screen, true);
}

// The filter dialog for incoming events is pushed through the base's pushFilter.
void WEStandingOIViewPageB::openFilter() { pushFilter(std::make_shared<DGFilterIEViewController>()); }

KV_UI_REGISTER_CLASS(WEStandingOIViewPageB);
