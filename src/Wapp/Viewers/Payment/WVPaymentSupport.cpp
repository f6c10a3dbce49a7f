/*
 * Helpers the payment screens share: presenting a dialog modally, building a chooser over the
 * customer's cards, and holding back an action until the card's secrets are present.
 * withCardSecrets either runs the continuation at once or shows the card security dialog through
 * presentModally and runs the continuation when that dialog closes.
 */
#include "src/Wapp/Viewers/Payment/WVPaymentSupport.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/WAWapp.h"

void WVPaymentSupport::presentModally(const std::shared_ptr<kv::ui::ViewController>& dialog,
                                      const std::shared_ptr<kv::ui::ViewController>& screen) {
    std::shared_ptr<kv::ui::ViewController> presenter;
    // The application's navigation controller comes first and the screen's own is the fallback; if
    // neither exists, the dialog is quietly not shown.
    if (auto app = WAWapp::Current()) presenter = app->NavigationController();
    if (!presenter && screen) presenter = screen->navigationController();
    if (presenter) presenter->presentModalViewController(dialog, true);
}

std::shared_ptr<VWListViewController> WVPaymentSupport::cardChooser() {
    kv::Dictionary args{{"ViewName", kv::Value(CELocalizedText::textForKey("Payment.SourceCard"))},
                        {"TextHint", kv::Value(CELocalizedText::textForKey("TextHint.Card"))}};
    // The list's data source is the card repository's current source, and the args give the
    // chooser its title and text hint.
    return VWListViewController::initAsListOnlyWithDataSourceAndArgs(OMCardRepository::Current()->getAsSource(), args);
}

void WVPaymentSupport::withCardSecrets(const OMCardPtr& card, const std::shared_ptr<kv::ui::ViewController>& screen,
                                       std::function<void()> then) {
    if (card->IsAccessible()) {
        then();
        return;
    }
    // A card not yet used in this run needs its secrets first.
    auto dialog = std::make_shared<DGCardSecurityViewController>(card);
    // The continuation is moved into the close handler and runs whenever the dialog reports that
    // it closed, whatever result value comes with it.
    dialog->setOnViewControllerClosed([then = std::move(then)](const kv::ObjectPtr&, const kv::Value&) { then(); });
    presentModally(dialog, screen);
}
