#pragma once

#include "platform/ui/Control.h"

namespace kv::ui {

// The row of dots under a paging scroll view: how many pages there are and
// which one shows. A tap moves the current page one step towards the side
// of the control that was tapped, then the value-changed actions run.
class PageControl : public Control {
public:
    PageControl();
    explicit PageControl(const Rect& frame);
    PaintKind paintKind() const override { return PaintKind::PageControl; }

    int numberOfPages() const { return numberOfPages_; }
    // Negative counts as 0; the current page is kept within the pages.
    void setNumberOfPages(int pages);
    int currentPage() const { return currentPage_; }
    // Held within 0 and numberOfPages - 1; sends no action.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { setShown(hidesForSinglePage_, hides); }

    void touchesEnded(const Touch& touch) override;

    // Adds "numberOfPages", "currentPage", "hidesForSinglePage".
    const LayoutProperties& layoutProperties() const override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
};

}  // namespace kv::ui
