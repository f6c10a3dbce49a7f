/*
 * Dresses a button with stretched button images: both constructors apply the same normal and
 * pressed pair, either setter replaces them, and the title is made white each time.
 */
#include "plavet/UX/UXButton.h"

#include "platform/ui/ClassRegistry.h"
#include "plavet/Extenders/UIImageExtender.h"

UXButton::UXButton() { changeBackgroundWithImageA("button-a.png", "button-b.png"); }

UXButton::UXButton(const kv::ui::Rect& frame) : kv::ui::Button(frame) {
    changeBackgroundWithImageA("button-a.png", "button-b.png");
}

void UXButton::changeBackgroundWithImageA(const std::string& normal, const std::string& highlighted) {
    setBackgroundImage(UIImageExtender::stretchableNamed(normal), kv::ui::ControlStateNormal);
    setBackgroundImage(UIImageExtender::stretchableNamed(highlighted), kv::ui::ControlStateHighlighted);
    whiteTitle();
}

void UXButton::setBackgroundImageWithName(const std::string& name) {
    // Only the normal state changes, so the highlighted image set before stays.
    setBackgroundImage(UIImageExtender::stretchableNamed(name), kv::ui::ControlStateNormal);
    whiteTitle();
}

void UXButton::whiteTitle() {
    // Only the normal state gets the white title and black shadow.
    setTitleColor(kv::ui::Color::white(), kv::ui::ControlStateNormal);
    setTitleShadowColor(kv::ui::Color::black(), kv::ui::ControlStateNormal);
}

KV_UI_REGISTER_CLASS(UXButton);
