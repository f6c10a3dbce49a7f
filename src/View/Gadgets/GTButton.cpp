#include "src/View/Gadgets/GTButton.h"

#include "platform/ui/Image.h"
#include "src/View/Gadgets/GTGadgetLayout.h"

void GTButton::awakeFromNib() {
    ZNView::awakeFromNib();
    if (container_) return;  // already loaded
    if (!GTGadgetLayout::load(*this, "GTButton", [](GTButton& g) { return g.container_; })) return;
    GTGadgetLayout::dressButton(btnButton_, "button-c.png", "button-d.png");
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
    if (onClicked_) onClicked_(std::dynamic_pointer_cast<GTButton>(self()));
}

bool GTButton::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "Container") return assignOutlet(container_, object);
    if (name == "btnButton") return assignOutlet(btnButton_, object);
    if (name == "lblButton") return assignOutlet(lblButton_, object);
    if (name == "imgButton") return assignOutlet(imgButton_, object);
    return ZNView::setOutlet(name, object);
}

kv::ui::Connectable::Action GTButton::actionForName(const std::string& name) {
    if (name == "btnButton_Clicked:") return bindAction(this, &GTButton::btnButton_Clicked);
    return ZNView::actionForName(name);
}
