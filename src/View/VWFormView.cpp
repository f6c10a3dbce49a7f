/*
 * Handles the keyboard for a form page. Starting to edit records the focused field and its extra
 * reserve height, and adds a tap on the scroller view that dismisses the keyboard; ending the edit
 * undoes both. Appearing starts watching keyboard show and hide. A show shrinks the scroller by
 * the part of the keyboard above the footer and scrolls the field, plus the buttons below it, into
 * view. A hide, or the page disappearing, gives that height back.
 */
#include "src/View/VWFormView.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "plavet/UI/ZNTextField.h"
#include "src/View/VWBaseViewController.h"

using kv::ui::Keyboard;
using kv::ui::NotificationCenter;

// Removes every observer this page registered, whether or not it is still observing.
VWFormView::~VWFormView() { NotificationCenter::Current().removeObserver(this); }

void VWFormView::textFieldDidBeginEditing(kv::ui::TextField& field) {
    // Reset first, so a field that is not a ZNTextField reserves nothing extra.
    deltaHeight_ = 0;
    setFocusedTextField(field.self());
    if (auto* own = dynamic_cast<ZNTextField*>(&field)) deltaHeight_ = own->keyboardReserveHeight();
    if (!scrollerView_) return;
    scrollerView_->setUserInteractionEnabled(true);
    // Captures the page weakly, so a tap after the page is gone does nothing.
    auto tap = std::make_shared<kv::ui::TapGestureRecognizer>([weak = kv::weakSelf(this)](const kv::ObjectPtr&) {
        if (auto self = weak.lock()) self->ScrollerView_Clicked();
    });
    scrollerView_->addGestureRecognizer(tap);
}

void VWFormView::textFieldDidEndEditing(kv::ui::TextField&) {
    setFocusedTextField(nullptr);
    // Removes every recognizer on the scroller view, not only the tap added here.
    removeTapRecognizers();
}

bool VWFormView::textFieldShouldReturn(kv::ui::TextField& field) {
    field.resignFirstResponder();
    // Returning false means the return key only ends editing.
    return false;
}

void VWFormView::ScrollerView_Clicked() { hideKeyboard(); }

void VWFormView::hideKeyboard() {
    auto field = std::dynamic_pointer_cast<kv::ui::TextField>(focusedTextField());
    // Does nothing when no field is focused or the focused view is not a text field.
    if (field) textFieldShouldReturn(*field);
}

void VWFormView::removeTapRecognizers() {
    if (!scrollerView_) return;
    auto recognizers = scrollerView_->gestureRecognizers();
    for (auto& r : recognizers) scrollerView_->removeGestureRecognizer(r);
}

void VWFormView::onViewWillAppear(bool animated) {
    VWBaseView::onViewWillAppear(animated);
    startObservingKeyboard();
}

void VWFormView::onViewDidAppear(bool animated) { VWBaseView::onViewDidAppear(animated); }

void VWFormView::onViewWillDisappear(bool animated) {
    VWBaseView::onViewWillDisappear(animated);
    // A page covered while the keyboard is up would otherwise stay shrunk and
    // ignore the next show.
    restoreScrollerHeight();
    stopObservingKeyboard();
}

void VWFormView::startObservingKeyboard() {
    auto& center = NotificationCenter::Current();
    auto weak = kv::weakSelf(this);
    auto screen = shownBy();
    // Show notifications are taken only from the screen's window, or from the page's own window
    // when the screen's view is not loaded. Hide notifications are taken from any sender.
    kv::ObjectPtr window = screen && screen->isViewLoaded() ? kv::ObjectPtr(screen->view()->window()) : nullptr;
    if (!window) window = this->window();
    center.addObserver(this, Keyboard::kDidShowNotification, window, [weak](const kv::ui::Notification& n) {
        if (auto self = weak.lock()) self->keyboardDidShow(n);
    });
    center.addObserver(this, Keyboard::kDidHideNotification, nullptr, [weak](const kv::ui::Notification& n) {
        if (auto self = weak.lock()) self->keyboardDidHide(n);
    });
    observingKeyboard_ = true;
}

void VWFormView::stopObservingKeyboard() {
    if (!observingKeyboard_) return;
    // Removes all of this page's observers at once.
    NotificationCenter::Current().removeObserver(this);
    observingKeyboard_ = false;
}

void VWFormView::keyboardDidShow(const kv::ui::Notification& notification) {
    auto focused = focusedTextField();
    // A second show while already shrunk is ignored, so the scroller never shrinks twice.
    if (!focused || isKeyboardVisible() || !myScroller_) return;
    try {
        auto end = Keyboard::frameFromUserInfo(notification.userInfo, Keyboard::kFrameEndKey);
        if (!end) throw std::runtime_error("the keyboard notification carries no end frame");
        // The end frame is given in window coordinates and is converted into the page's
        // coordinates.
        const kv::ui::Rect keyboard = convertRectFromView(*end, nullptr);
        auto screen = shownBy();
        const double footer = screen && screen->MyFooter() ? screen->MyFooter()->frame().height() : 0;
        // The footer bar lies under the keyboard: only the part above it is taken off.
        const double taken = keyboard.height() - footer + deltaHeight_;
        kv::ui::Rect frame = myScroller_->frame();
        frame.size.height -= taken;
        myScroller_->setFrame(frame);
        // Stored so that restoring adds back exactly what was taken.
        heightTakenForKeyboard_ = taken;
        setKeyboardVisible(true);

        kv::ui::Rect visible = focused->convertRectToView(focused->bounds(), myScroller_.get());
        visible.size.height += deltaHeight_;
        if (auto* own = dynamic_cast<ZNTextField*>(focused.get())) own->keyboardDidShowForField();
        // The scroll target reaches down to the buttons that fit below the field.
        myScroller_->scrollRectToVisible(withButtonsBelow(visible), true);
    } catch (const std::exception& e) {
        // A notification without an end frame is only logged, and the scroller is left unchanged.
        kv::logError(e.what());
    }
}

// Only visible buttons that are direct children of the scroller view and whose tops lie at or
// below the field's top are considered. For example, with a scroller 208 high and a field from 100
// to 130, a button ending at 180 spans 80 and is included. A button ending at 330 spans 230, so it
// stops the loop.
kv::ui::Rect VWFormView::withButtonsBelow(const kv::ui::Rect& field) const {
    if (!scrollerView_ || !myScroller_) return field;
    std::vector<kv::ui::Rect> below;
    for (const auto& view : scrollerView_->subviews()) {
        if (!dynamic_cast<kv::ui::Button*>(view.get()) || view->isHidden()) continue;
        const kv::ui::Rect r = view->convertRectToView(view->bounds(), myScroller_.get());
        if (r.minY() >= field.minY()) below.push_back(r);
    }
    std::sort(below.begin(), below.end(), [](const auto& a, const auto& b) { return a.maxY() < b.maxY(); });
    // Nearest first, as far as they fit above the keyboard with the field.
    kv::ui::Rect area = field;
    for (const auto& r : below) {
        if (r.maxY() - field.minY() > myScroller_->bounds().height()) break;
        area.size.height = std::max(area.maxY(), r.maxY()) - area.minY();
    }
    return area;
}

void VWFormView::keyboardDidHide(const kv::ui::Notification&) {
    // Ignored unless the scroller was shrunk for the keyboard.
    if (!isKeyboardVisible()) return;
    restoreScrollerHeight();
}

void VWFormView::restoreScrollerHeight() {
    // A second call is a no-op, since the first clears the visible flag.
    if (!isKeyboardVisible()) return;
    if (myScroller_) {
        kv::ui::Rect frame = myScroller_->frame();
        frame.size.height += heightTakenForKeyboard_;
        myScroller_->setFrame(frame);
        // Scrolled to show a field above the keyboard, the page goes back
        // as far as its grown height allows: content that fits sits at its top.
        const kv::ui::Point offset = myScroller_->contentOffset();
        const kv::ui::Point most = myScroller_->maximumContentOffset();
        // For example, an offset of 300 with a new maximum of 150 scrolls back to 150 with
        // animation.
        if (offset.y > most.y) myScroller_->setContentOffset({offset.x, most.y}, true);
    }
    heightTakenForKeyboard_ = 0;
    setKeyboardVisible(false);
}

const kv::ui::Connections& VWFormView::connections() const {
    // MyScroller is the scroller that shrinks; ScrollerView holds the buttons and receives the
    // dismissing tap.
    static const kv::ui::Connections table(VWBaseView::connections(),
                                           {
                                               kv::ui::outlet("MyScroller", &VWFormView::myScroller_),
                                               kv::ui::outlet("ScrollerView", &VWFormView::scrollerView_),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(VWFormView);
