/*
 * Builds the placeholder screen in code rather than from a layout. It has a full-frame root view,
 * a 44-point header strip, a centred message of up to three lines, and a rounded button titled
 * with the sign-out text that pops this controller off its navigation stack.
 */
#include "src/Wapp/Viewers/VC/WAPlaceholderViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "src/Core/Utilitys/CELocalizedText.h"

void WAPlaceholderViewController::loadView() {
    // All sizes derive from the application frame, so the root and header match its width.
    const auto bounds = kv::ui::Screen::Current().applicationFrame();
    auto root = std::make_shared<kv::ui::View>(kv::ui::Rect{0, 0, bounds.size.width, bounds.size.height});
    root->setBackgroundColor(kv::ui::Color::rgb(0xF4, 0xF6, 0xF8));
    auto header = std::make_shared<kv::ui::View>(kv::ui::Rect{0, 0, bounds.size.width, 44});
    header->setBackgroundColor(kv::ui::Color::rgb(0x16, 0x47, 0x69));
    root->addSubview(header);
    // The label is inset 20 points on each side, so its width is the frame width minus 40.
    auto message = std::make_shared<kv::ui::Label>(kv::ui::Rect{20, 120, bounds.size.width - 40, 80});
    message->setText(CELocalizedText::textForKey("WAPlaceholderView.Message"));
    message->setTextAlignment(kv::ui::TextAlignment::Center);
    message->setNumberOfLines(3);
    root->addSubview(message);
    auto back = kv::ui::Button::buttonWithType(kv::ui::Button::Type::RoundedRect);
    // The button is inset 90 points on each side; on a 320-point-wide frame it is 140 points wide.
    back->setFrame({90, 230, bounds.size.width - 180, 40});
    back->setTitle(CELocalizedText::textForKey("WAPlaceholderView.SignOut"));
    // The tap handler holds the controller weakly, so the button does not keep it alive; once the
    // controller is gone, a tap does nothing.
    std::weak_ptr<kv::ui::ViewController> weak = selfController();
    back->addTarget(
        [weak](const kv::ObjectPtr&) {
            auto self = weak.lock();
            if (auto nav = self ? self->navigationController() : nullptr) nav->popViewControllerAnimated(true);
        },
        kv::ui::ControlEventTouchUpInside);
    root->addSubview(back);
    setView(root);
}
