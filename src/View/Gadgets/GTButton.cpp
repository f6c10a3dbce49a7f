/*
 * Loads the button's layout once when it wakes from its layout file, dresses the inner button with
 * the chooser images, and turns the inner button's tap into the gadget's own touch-up-inside
 * event. The connections table binds the layout's outlet and action names to the members. The
 * mirroring helper notes the drawn width at load and follows the container each time the gadget
 * enters a window.
 */
#include "src/View/Gadgets/GTButton.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "src/View/Gadgets/GTGadgetLayout.h"

void GTButton::awakeFromNib() {
    ZNView::awakeFromNib();
    // A container that is already connected means the layout was loaded, so a second wake does
    // nothing.
    if (container_) return;  // already loaded
    // When loading fails, the gadget stays undressed and no width is noted.
    if (!GTGadgetLayout::load(*this, "GTButton", [](GTButton& g) { return g.container_; })) return;
    GTGadgetLayout::dressButton(btnButton_, "button-c.png", "button-d.png");
    if (container_) mirroring_.noteDrawnWidth(container_->frame().size.width);
}

void GTButton::didMoveToWindow() {
    ZNView::didMoveToWindow();
    // Before the layout is loaded there is no container, and mirroring is skipped.
    if (container_) mirroring_.follow(*container_);
}

std::string GTButton::Text() const { return lblButton_ ? lblButton_->text() : std::string(); }

void GTButton::setText(const std::string& text) {
    if (lblButton_) lblButton_->setText(text);
}

void GTButton::setIcon(const std::string& imageName) {
    if (imgButton_) imgButton_->setImage(kv::ui::Image::named(imageName));
}

bool GTButton::enabled() const { return btnButton_ && btnButton_->isEnabled(); }

void GTButton::setEnabled(bool enabled) {
    if (btnButton_) btnButton_->setEnabled(enabled);
}

void GTButton::btnButton_Clicked(const kv::ObjectPtr&) {
    // The inner button's sender is dropped; actionSender makes the gadget itself the sender.
    sendActionsForControlEvents(kv::ui::ControlEventTouchUpInside);
}

const kv::ui::Connections& GTButton::connections() const {
    // Built once on first use and shared by every instance. It extends the base view's table, and
    // its names must match the layout's outlets and action.
    static const kv::ui::Connections table(ZNView::connections(),
                                           {
                                               kv::ui::outlet("Container", &GTButton::container_),
                                               kv::ui::outlet("btnButton", &GTButton::btnButton_),
                                               kv::ui::outlet("lblButton", &GTButton::lblButton_),
                                               kv::ui::outlet("imgButton", &GTButton::imgButton_),
                                               kv::ui::action("btnButton_Clicked:", &GTButton::btnButton_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(GTButton);
