#pragma once

#include <memory>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NotificationCenter.h"
#include "plavet/UI/ZNView.h"
#include "plavet/UX/UXScrollView.h"
#include "src/View/VWBaseView.h"

// The base of every form page: the first object of its own layout file, a
// scrolling area (MyScroller) over a content view (ScrollerView). It is the
// EventHandler of its text fields: it keeps the focused field (and the page's
// buttons below it, where they fit) in view above the keyboard by shrinking
// its scroller while the keyboard is up, and hides the keyboard on the
// return key or a tap on the content outside the fields.
class VWFormView : public VWBaseView {
public:
    using VWBaseView::VWBaseView;
    ~VWFormView() override;

    // The page's own set-up, sent by its screen after preview.
    virtual void ctor() {}

    const std::shared_ptr<UXScrollView>& MyScroller() const { return myScroller_; }
    void setMyScroller(std::shared_ptr<UXScrollView> scroller) { myScroller_ = std::move(scroller); }
    const std::shared_ptr<ZNView>& ScrollerView() const { return scrollerView_; }
    void setScrollerView(std::shared_ptr<ZNView> view) { scrollerView_ = std::move(view); }

    void textFieldDidBeginEditing(kv::ui::TextField& field) override;
    void textFieldDidEndEditing(kv::ui::TextField& field) override;
    // Gives up the focus; answers NO, so return never inserts text.
    bool textFieldShouldReturn(kv::ui::TextField& field) override;
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(VWFormView)

    void ScrollerView_Clicked();
    void hideKeyboard();

    // Keyboard observation runs from will-appear to will-disappear.
    void onViewWillAppear(bool animated) override;
    void onViewDidAppear(bool animated) override;
    void onViewWillDisappear(bool animated) override;

    void keyboardDidShow(const kv::ui::Notification& notification);
    void keyboardDidHide(const kv::ui::Notification& notification);

    const kv::ui::Connections& connections() const override;

protected:
    // The reserve kept free below the focused field (an auto-complete
    // field's suggestion list), 0 otherwise.
    double deltaHeight() const { return deltaHeight_; }

private:
    void startObservingKeyboard();
    void stopObservingKeyboard();
    void removeTapRecognizers();
    // The field's rectangle in the scroller, stretched down over the page's
    // own buttons below it (its OK and cancel, its send) as far as they fit
    // in the scroller above the keyboard, so that they stay at hand.
    kv::ui::Rect withButtonsBelow(const kv::ui::Rect& field) const;
    // Gives the scroller back the height it gave up when the keyboard showed.
    void restoreScrollerHeight();

    std::shared_ptr<UXScrollView> myScroller_;
    std::shared_ptr<ZNView> scrollerView_;
    double deltaHeight_ = 0;
    // The height taken off at the keyboard's show, given back at its hide.
    double heightTakenForKeyboard_ = 0;
    bool observingKeyboard_ = false;
};
