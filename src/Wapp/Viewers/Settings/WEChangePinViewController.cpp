/*
 * Drives the card PIN form on the shared credential screen. openForCard presents the card security
 * dialog modally and, once it closes, pushes the form for the same card onto the application's
 * navigation stack. Kind supplies the form's text keys and length limits. proceed sends the change
 * request built from the card's own arguments and the new PIN. A confirmed change and an unknown
 * one both make the card inaccessible.
 */
#include "src/Wapp/Viewers/Settings/WEChangePinViewController.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/WAWapp.h"

WEChangePinViewController::WEChangePinViewController(std::shared_ptr<OMCard> card)
    : WECredentialScreen("WEChangePinViewPage", "HT.ChangePin"), card_(std::move(card)) {}

const WECredentialKind& WEChangePinViewController::Kind() const {
    // Built on the first call and shared by every instance. The three hint keys and the three
    // error keys follow the Old, New and Neo fields, in that order.
    static const WECredentialKind kind{"HT.ChangePin",
                                       {"Hint.ChangePin.Old", "Hint.ChangePin.New", "Hint.ChangePin.Neo"},
                                       {"EVV.ChangePin.Old", "EVV.ChangePin.New", "EVV.ChangePin.Neo"},
                                       "EQV.ChangePin",
                                       "VLV.ChangePin",
                                       "CardPinMinLength",
                                       "CardPinMaxLength",
                                       "Validator.Equality",
                                       "ChangePin.Success",
                                       "ChangePin.Failure",
                                       "ChangePin.Unknown",
                                       {"card"},
                                       true};
    return kind;
}

void WEChangePinViewController::openForCard(const std::shared_ptr<OMCard>& card) {
    auto app = WAWapp::Current();
    auto nav = app ? app->NavigationController() : nullptr;
    // With no card or no application stack, nothing is presented.
    if (!card || !nav) return;
    auto dialog = std::make_shared<DGCardSecurityViewController>(card);
    // The closure holds the stack weakly, so a dialog that outlives the stack pushes nothing. It
    // holds the card strongly for the form it builds. The form is pushed on any close, whatever
    // value the dialog passes.
    std::weak_ptr<kv::ui::NavigationController> weakNav = nav;
    dialog->setOnViewControllerClosed([weakNav, card](const kv::ObjectPtr&, const kv::Value&) {
        if (auto stack = weakNav.lock()) stack->pushViewController(initWithCard(card), true);
    });
    nav->presentModalViewController(dialog, true);
}

// The typed old value is not sent. A form whose card is null sends nothing.
void WEChangePinViewController::proceed(const std::string&, const std::string& newValue) {
    if (!card_) return;
    send(EXRequestFactory::buildChangeCardPinRequestForCard(card_->cardArgs(), newValue));
}

void WEChangePinViewController::changed(const std::string&, const std::string&) {
    // The PIN the card holds is the old one now: forget it and the rest at once.
    if (card_) card_->setAccessible(false);
}

void WEChangePinViewController::changeUnknown(const std::string& oldValue, const std::string& newValue) {
    // The PIN the card holds may be the old one: asked again at its next use.
    changed(oldValue, newValue);
}
