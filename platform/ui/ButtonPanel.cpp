/*
 * Keeps every shown panel in one process-wide stack of strong references, bottom first. show
 * builds labels and one button per title, adds the panel to the key window, pushes it and lets the
 * subclass's arrange lay it out. A tap goes through tapButtonAtIndex to
 * dismissWithClickedButtonIndex, which pops the panel, reports the click at once and the dismissal
 * at once or on a later run-loop turn.
 */
#include "platform/ui/ButtonPanel.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kv::ui {

namespace {
// A function-local static, so the stack exists before the first show; its references keep shown
// panels alive when no caller holds them.
std::vector<std::shared_ptr<ButtonPanel>>& stack() {
    static std::vector<std::shared_ptr<ButtonPanel>> panels;
    return panels;
}
}  // namespace

ButtonPanel::ButtonPanel() { setBackgroundColor(Color::rgb(30, 40, 60, 1.0)); }

int ButtonPanel::addButtonWithTitle(const std::string& title) {
    buttonTitles_.push_back(title);
    // The third title added answers 2.
    return numberOfButtons() - 1;
}

std::string ButtonPanel::buttonTitleAtIndex(int index) const {
    if (index < 0 || index >= numberOfButtons()) return "";
    return buttonTitles_[static_cast<size_t>(index)];
}

void ButtonPanel::removeParts() {
    // Drops the parts of an earlier buildParts, so showing again never doubles labels or buttons.
    if (titleLabel_) titleLabel_->removeFromSuperview();
    if (messageLabel_) messageLabel_->removeFromSuperview();
    for (auto& b : buttonViews_) b->removeFromSuperview();
    titleLabel_.reset();
    messageLabel_.reset();
    buttonViews_.clear();
}

void ButtonPanel::buildParts() {
    removeParts();
    // Parts go below the subviews callers added, which sit at their own frames.
    size_t at = 0;
    if (!title_.empty()) {
        titleLabel_ = std::make_shared<Label>();
        titleLabel_->setText(title_);
        titleLabel_->setFont(Font::boldSystemFont(17));
        titleLabel_->setTextColor(Color::white());
        titleLabel_->setTextAlignment(TextAlignment::Center);
        insertSubview(titleLabel_, at++);
    }
    if (!message_.empty()) {
        messageLabel_ = std::make_shared<Label>();
        messageLabel_->setText(message_);
        messageLabel_->setFont(Font::systemFont(16));
        messageLabel_->setTextColor(Color::white());
        messageLabel_->setTextAlignment(TextAlignment::Center);
        messageLabel_->setNumberOfLines(0);
        insertSubview(messageLabel_, at++);
    }
    for (int i = 0; i < numberOfButtons(); ++i) {
        auto b = std::make_shared<Button>();
        b->setTitle(buttonTitleAtIndex(i));
        // With cancel and destructive indices at -1 no button gets the bold font or the red title.
        b->setFont(i == cancelIndex_ ? Font::boldSystemFont(17) : Font::systemFont(17));
        b->setTitleColor(i == destructiveIndex_ ? Color::rgb(255, 80, 80) : Color::white());
        b->setBackgroundColor(Color::rgb(255, 255, 255, 0.15));
        b->addTarget(
            [weak = weakSelf(this), i](const ObjectPtr&) {
                if (auto panel = weak.lock()) panel->tapButtonAtIndex(i);
            },
            ControlEventTouchUpInside);
        insertSubview(b, at++);
        buttonViews_.push_back(b);
    }
}

void ButtonPanel::show() {
    // A panel already on the stack is not pushed or built a second time.
    if (isVisible()) return;
    auto self = sharedSelf(this);
    stack().push_back(self);
    buildParts();
    auto window = Window::keyWindow();
    // In the window first: the parts are laid out in the window's text direction.
    if (window) window->addSubview(self);
    // Without a key window the panel is laid out against the screen bounds and is in no superview.
    arrange(window ? window->bounds() : Screen::Current().bounds());
    setHidden(false);
}

bool ButtonPanel::isVisible() const {
    auto& panels = stack();
    return std::any_of(panels.begin(), panels.end(), [this](auto& p) { return p.get() == this; });
}

void ButtonPanel::takeOffScreen() {
    auto& panels = stack();
    panels.erase(std::remove_if(panels.begin(), panels.end(), [this](auto& p) { return p.get() == this; }),
                 panels.end());
    removeFromSuperview();
}

void ButtonPanel::dismissWithClickedButtonIndex(int index, bool animated) {
    if (!isVisible()) return;
    // takeOffScreen drops the stack's and the window's references, which may be the last ones, so
    // this one holds the panel.
    auto keep = sharedSelf(this);
    takeOffScreen();
    notifyClicked(index);
    if (!animated) {
        notifyDismissed(index);
        return;
    }
    // The captured reference keeps the panel alive until the did-dismiss message is sent.
    RunLoop::Current().post([keep, index] { keep->notifyDismissed(index); });
}

bool ButtonPanel::tapButtonAtIndex(int index) {
    // Panels not shown and indices outside 0..numberOfButtons-1 answer false and change nothing.
    if (!isVisible() || index < 0 || index >= numberOfButtons()) return false;
    dismissWithClickedButtonIndex(index, true);
    return true;
}

std::vector<std::shared_ptr<ButtonPanel>> ButtonPanel::visiblePanels() { return stack(); }

std::shared_ptr<ButtonPanel> ButtonPanel::topPanel() { return stack().empty() ? nullptr : stack().back(); }

void ButtonPanel::removeAllPanels() {
    // The copy lets the stack be cleared first; each panel then leaves its window with no notify
    // call.
    auto panels = stack();
    stack().clear();
    for (auto& p : panels) p->removeFromSuperview();
}

}  // namespace kv::ui
