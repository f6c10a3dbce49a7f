/*
 * Builds a tappable chooser button from the layout "GTChooser". awakeFromNib loads the outlets
 * with the gadget as owner, fits the container and stretches the button and title to the gadget's
 * width. setCoeur stores the picked item and shows its title, a tap is re-sent as touch-up-inside
 * from the chooser itself, and Value exposes the item's value as text for validation.
 */
#include "src/View/Gadgets/GTChooser.h"

#include <algorithm>

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "src/Core/Utilitys/ValueExtender.h"
#include "src/View/Gadgets/GTGadgetLayout.h"

void GTChooser::awakeFromNib() {
    ZNView::awakeFromNib();
    // Guards against a second wake reloading the layout and adding a second container.
    if (container_) return;  // already loaded
    if (!GTGadgetLayout::load(*this, "GTChooser", [](GTChooser& g) { return g.container_; })) return;
    // The layout's own placeholder title also gets Persian digits.
    if (lblTitle_ && Extender::isPersianInterface())
        lblTitle_->setText(USString::persianizeDigitsInString(lblTitle_->text()));
    if (container_) GTGadgetLayout::fitContainer(*this, *container_, {btnButton_, lblTitle_});
    GTGadgetLayout::dressButton(btnButton_, "button-c.png", "button-d.png");
}

void GTChooser::setCoeur(const CETitleValuePtr& item) {
    coeur_ = item;
    if (!lblTitle_) return;
    // A null item clears the title but is still stored, so Value then reports empty.
    lblTitle_->setText(item ? item->Title() : std::string());
    if (Extender::isPersianInterface()) {
        lblTitle_->setText(USString::persianizeDigitsInString(lblTitle_->text()));
        lblTitle_->setFont(kv::ui::Font::boldSystemFont(kv::ui::Font::kStandardSize));
    }
}

std::string GTChooser::Title() const { return lblTitle_ ? lblTitle_->text() : std::string(); }

void GTChooser::setTitle(const std::string& title) {
    if (!lblTitle_) return;
    lblTitle_->setText(Extender::isPersianInterface() ? USString::persianizeDigitsInString(title) : title);
}

kv::ui::ImagePtr GTChooser::Image() const { return imgImage_ ? imgImage_->image() : nullptr; }

void GTChooser::setImage(kv::ui::ImagePtr image) {
    if (imgImage_) imgImage_->setImage(std::move(image));
}

void GTChooser::btnButton_Clicked(const kv::ObjectPtr&) {
    // Re-sends the inner button's tap as the chooser's own event; actionSender makes the chooser,
    // not the button, the sender.
    sendActionsForControlEvents(kv::ui::ControlEventTouchUpInside);
}

bool GTChooser::focus() { return btnButton_ && btnButton_->becomeFirstResponder(); }

std::optional<std::string> GTChooser::Value() const {
    // No item, or an item whose value is none, counts as empty.
    if (!coeur_ || coeur_->Value().isNone()) return std::nullopt;
    return ValueExtender::asString(coeur_->Value());
}

const kv::ui::Connections& GTChooser::connections() const {
    // Built once for the class; the names must match the outlet and action names in the layout,
    // the action's trailing colon included.
    static const kv::ui::Connections table(ZNView::connections(),
                                           {
                                               kv::ui::outlet("Container", &GTChooser::container_),
                                               kv::ui::outlet("btnButton", &GTChooser::btnButton_),
                                               kv::ui::outlet("lblTitle", &GTChooser::lblTitle_),
                                               kv::ui::outlet("imgImage", &GTChooser::imgImage_),
                                               kv::ui::action("btnButton_Clicked:", &GTChooser::btnButton_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(GTChooser);
