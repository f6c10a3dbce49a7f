#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace kv::ui {

// What alerts and action sheets share: a title, a message, buttons numbered
// from 0 in the order they were added, cancel and destructive indices (-1
// for none), and the one stack of panels on screen.
//
// A tap on a button (a real button inside the panel, or tapButtonAtIndex)
// first takes the panel off the screen, then tells the delegate which button
// it was; the did-dismiss message follows on a later turn of the run loop.
// A panel without buttons cannot be closed by the user.
class ButtonPanel : public View {
public:
    // The dimming behind it covers the whole window.
    bool drawsOverWholeScreen() const override { return true; }
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const std::string& message() const { return message_; }
    void setMessage(const std::string& message) { message_ = message; }

    // Answers the new button's index.
    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
    // "" for an index out of range.
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int index) { cancelIndex_ = index; }
    int destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(int index) { destructiveIndex_ = index; }

    // Puts the panel on top of the key window (when there is one) and on the stack.
    void show();
    bool isVisible() const;
    // Takes the panel off the screen as if button `index` had been pressed
    // (the delegate hears of it as of a tap).
    void dismissWithClickedButtonIndex(int index, bool animated);
    // The user's tap on a button; answers false when there is no such button.
    bool tapButtonAtIndex(int index);

    // The panels on screen, bottom first.
    static std::vector<std::shared_ptr<ButtonPanel>> visiblePanels();
    static std::shared_ptr<ButtonPanel> topPanel();
    // Takes every panel off the screen without telling anybody (tests).
    static void removeAllPanels();

    // The panel's own title and message labels and buttons, made by show().
    const std::vector<std::shared_ptr<Button>>& buttonViews() const { return buttonViews_; }
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<Label> messageLabel() const { return messageLabel_; }

protected:
    ButtonPanel();
    // Sent after the panel has left the screen.
    virtual void notifyClicked(int index) {}
    virtual void notifyDismissed(int index) {}
    // Places the panel and its parts inside `area` (window coordinates).
    virtual void arrange(const Rect& area) = 0;
    void buildParts();
    void removeParts();

    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<Button>> buttonViews_;

private:
    void takeOffScreen();

    std::string title_;
    std::string message_;
    std::vector<std::string> buttonTitles_;
    int cancelIndex_ = -1;
    int destructiveIndex_ = -1;
};

}  // namespace kv::ui
