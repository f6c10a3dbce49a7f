/*
 * Draws the standing-order rows and handles taps, long presses, filter and help. A tap pushes the
 * order's own screen. A long press on an order whose status is ACTIVE opens a two-button sheet and
 * remembers that order in menuOrder_ until a button is picked. The first button asks yes or no,
 * then sends the Cancel verb with this page as the change handler and shows the owning screen's
 * overlay. The change callbacks hide the overlay for Cancel results and show an alert for a failed
 * one. Changes with any other verb go to the list base.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageA.h"

#include <utility>

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIActionSheetExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Dialogs/DGFilterSOViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewController.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWapp.h"

namespace {
// The status must equal this text exactly; orders with any other status get no cancel menu.
const char* const kActive = "ACTIVE";
}

std::shared_ptr<kv::ui::TableViewCell> WEStandingOIViewPageA::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) {
    auto order = entityAt(indexPath);
    // A missing entity asks for a cell with id 0 and gets it back with none of its labels set.
    auto cell = cellFor(table, order ? order->Id() : 0);
    if (!order) return cell;
    // An order without a source shows an empty header.
    cell->lblHeader()->setText(USString::persianizeDigitsInString(order->Source() ? order->Source()->Number() : ""));
    cell->lblParamA()->setText(WAHelper::translateFromBlock("StandingOrderStatus", order->Status()));
    cell->lblParamB()->setText(USString::persianizeDigitsInString(DateExtender::asString(order->CreatedAt())));
    return cell;
}

void WEStandingOIViewPageA::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    auto order = entityAt(indexPath);
    auto app = WAWapp::Current();
    if (!order || !app) return;
    app->NavigationController()->pushViewController(WEStandingOEViewController::initWithCorn(order), true);
}

void WEStandingOIViewPageA::onListItemLongPressed(kv::ui::GestureRecognizer& press) {
    // Acts once, when the press has ended, and only while the page has a table.
    if (press.state() != kv::ui::GestureState::Ended || !MyTable()) return;
    // The touch point is taken in the table's coordinates. A point on no row opens nothing.
    auto indexPath = MyTable()->indexPathForRowAtPoint(press.locationInView(MyTable().get()));
    if (!indexPath) return;
    auto order = entityAt(*indexPath);
    if (!order || order->Status() != kActive) return;
    auto sheet = UIActionSheetExtender::initWithDelegate(kv::sharedSelf(this));
    sheet->addButtonWithTitle(CELocalizedText::textForKey("PopupMenu.Cancel"));
    sheet->addButtonWithTitle(CELocalizedText::textForKey("UIActionSheet.Button.Cancel"));
    // Button 0 is the cancel-order entry, handled in actionSheetClickedButtonAtIndex. Button 1
    // only dismisses the sheet.
    sheet->setDestructiveButtonIndex(1);
    // Stored before the sheet is shown so the delegate callback can find the order.
    menuOrder_ = order;
    sheet->showInView(self());
}

void WEStandingOIViewPageA::actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int buttonIndex) {
    // Cleared whichever button is picked, so a later sheet never acts on an older order.
    auto order = std::exchange(menuOrder_, nullptr);
    if (buttonIndex == 0 && order) askToCancel(order);
}

void WEStandingOIViewPageA::askToCancel(const std::shared_ptr<OMStandingOrder>& order) {
    // Held weakly, so a yes that comes after the page or the order is gone does nothing. `this` is
    // used only once the page lock has succeeded.
    std::weak_ptr<DTChangeEventHandler> weakPage = kv::sharedSelf(this);
    std::weak_ptr<OMStandingOrder> weakOrder = order;
    UIAlertViewExtender::askYesNo(CELocalizedText::textForKey("MsgBox.CancelStandingOrder"),
                                  [this, weakPage, weakOrder] {
                                      auto page = weakPage.lock();
                                      auto o = weakOrder.lock();
                                      if (!page || !o) return;
                                      // The page is the handler, so the result comes back to
                                      // onChangeCompleted or onChangeException with the Cancel
                                      // verb.
                                      o->changeWithVerb(OMVerbs::Cancel, {}, page);
                                      auto screen = this->screen();
                                      // Shown only when the screen and its overlay exist.
                                      // hideOverlay takes it down when the Cancel result arrives.
                                      if (screen && screen->hudProgressBar()) screen->hudProgressBar()->show(true);
                                  });
}

void WEStandingOIViewPageA::hideOverlay() {
    auto screen = this->screen();
    if (screen && screen->hudProgressBar()) screen->hudProgressBar()->hide(true);
}

void WEStandingOIViewPageA::onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) {
    // A completed Cancel skips the base's handling completely.
    if (args->Verb() == OMVerbs::Cancel) {
        hideOverlay();
        return;
    }
    WEStandingOIListPage::onChangeCompleted(sender, args);
}

void WEStandingOIViewPageA::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    if (args->Verb() != OMVerbs::Cancel) {
        WEStandingOIListPage::onChangeException(sender, args);
        return;
    }
    // Hidden for every Cancel failure. When no exception is attached, no alert follows.
    hideOverlay();
    // Without an answer the order may be stopped: the customer is told how to
    // find out, never that it was not.
    if (const auto& exception = args->Exception()) {
        // The key names the message about an unknown outcome. The builder renders the error in the
        // common context with no extra text.
        WEErrorAlert::showForChange(exception, "MsgBox.CancelStandingOrder.Unknown", [](const kv::ExceptionPtr& e) {
            return WAErrorMessageBuilder::buildWithContext(WAErrorContextCommon, std::nullopt, e);
        });
    }
}

// The filter dialog for standing orders is pushed through the base's pushFilter.
void WEStandingOIViewPageA::openFilter() { pushFilter(std::make_shared<DGFilterSOViewController>()); }

void WEStandingOIViewPageA::openHelp() { WAHelperViewController::popup("pag_so_a"); }

// Registers the class under the name the controller passes when it creates page A.
KV_UI_REGISTER_CLASS(WEStandingOIViewPageA);
