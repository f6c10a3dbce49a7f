/*
 * Drives the IBAN lookup form. ctor styles the search button and, when a screen exists, sets up
 * the number field, its empty-value validator and the progress overlay. A search click validates
 * the number, records the screen and a fresh deposit in file-level statics, and asks the server
 * for the IBAN with this view as the change handler. The completion callbacks find the screen and
 * deposit through those statics, hide the overlay, and then either push the deposit's details or
 * show an error alert.
 */
#include "src/Wapp/Viewers/InfoDesk/WEIbanView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWItemViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEIbanViewController.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"

namespace {

// The screen and the deposit of the latest lookup.
std::weak_ptr<WEIbanViewController>& lookupScreen() {
    // Held weakly, so a pending lookup does not keep a closed screen alive; the callbacks then
    // skip the screen.
    static std::weak_ptr<WEIbanViewController> screen;
    return screen;
}
std::shared_ptr<OMDeposit>& lookupDeposit() {
    // Held strongly until the next lookup replaces it. This keeps the deposit alive while the
    // request runs and lets lookedUpDeposit hand it out afterwards.
    static std::shared_ptr<OMDeposit> deposit;
    return deposit;
}

}  // namespace

std::shared_ptr<OMDeposit> WEIbanView::lookedUpDeposit() { return lookupDeposit(); }

void WEIbanView::ctor() {
    if (btnSearch) {
        btnSearch->setTitle(CELocalizedText::textForKey("Button.Search"));
        btnSearch->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"));
    }
    auto screen = this->screen();
    // Without the field or a screen the rest is skipped, so the screen gets no validator and no
    // overlay.
    if (!txtDposNumber || !screen) return;
    auto field = txtDposNumber->TextCoeur();
    field->setMaxTextLength(21);
    field->setPlaceholder(CELocalizedText::textForKey("NovaItem.Dpos.Number"));
    // A deposit number: digits and the dashes that group them.
    field->setKeyboardType(kv::ui::KeyboardType::PhonePad);
    txtDposNumber->setTextFieldEventHandler(kv::sharedSelf(this));
    txtDposNumber->setPersianizeDigits(true);
    screen->includeValidator(
        std::make_shared<ZNEmptyValueValidator>(txtDposNumber, CELocalizedText::textForKey("VA.DposNumberEmpty")));
    auto overlay =
        ProgressOverlayExtender::showWithView(screen->view(), CELocalizedText::textForKey("Dlg.WaitingMessage"));
    screen->setHudProgressBar(overlay);
}

void WEIbanView::btnSearch_Clicked(const kv::ObjectPtr&) {
    auto screen = this->screen();
    if (!screen || !screen->validate()) return;
    const std::string number = screen->dposNumber();
    if (!WAHelper::acceptsAsCommandValues({{CELocalizedText::textForKey("NovaItem.Dpos.Number"), number}})) return;
    // Recorded before the request starts so that the completion callbacks can reach this screen.
    lookupScreen() = screen;
    if (auto overlay = screen->hudProgressBar()) overlay->show(true);
    auto deposit = std::make_shared<OMDeposit>();
    // Each search makes a new deposit, which replaces the one held in the static.
    lookupDeposit() = deposit;
    deposit->setNumber(number);
    deposit->changeWithVerb(OMVerbs::Iban, {}, kv::sharedSelf(this));
}

void WEIbanView::onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) {
    auto deposit = lookupDeposit();
    kv::logDebug("received iban = " + (deposit ? deposit->IBAN() : std::string()));
    auto screen = lookupScreen().lock();
    if (!screen) return;
    if (auto overlay = screen->hudProgressBar()) overlay->hide(true);
    // Nothing is pushed when the screen has no navigation controller or no deposit is held.
    if (auto nav = screen->navigationController(); nav && deposit)
        nav->pushViewController(VWItemViewController::initWithCornAndFileAndViewName(
                                    deposit, "Iban", CELocalizedText::textForKey("ViewName.Iban.Item")),
                                true);
}

void WEIbanView::onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) {
    kv::logDebug("onChangeException");
    if (auto screen = lookupScreen().lock())
        if (auto overlay = screen->hudProgressBar()) overlay->hide(true);
    // The alert is shown even when the screen is gone, with a null exception when no arguments
    // came.
    WEErrorAlert::show(args ? args->Exception() : nullptr, WAErrorContextIBAN);
}

const kv::ui::Connections& WEIbanView::connections() const {
    // Built once from the base form's connections plus this view's outlets and action; their names
    // must match those in the page's layout.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnSearch", &WEIbanView::btnSearch),
                                               kv::ui::outlet("txtDposNumber", &WEIbanView::txtDposNumber),
                                               kv::ui::action("btnSearch_Clicked:", &WEIbanView::btnSearch_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WEIbanView);
