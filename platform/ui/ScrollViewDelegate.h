#pragma once

namespace kv::ui {

class ScrollView;

// Told about a scroll view's movements; every operation is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed (by code, a drag step, an animation step).
    virtual void scrollViewDidScroll(ScrollView& scrollView) {}
    // The finger started to move the content.
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) {}
    // The movement that followed a released drag came to rest.
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) {}
    // An animated setContentOffset or scrollRectToVisible came to its end.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) {}
};

}  // namespace kv::ui
