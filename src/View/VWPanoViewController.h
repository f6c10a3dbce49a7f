#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Layout.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "src/View/VWBaseView.h"
#include "src/View/VWBaseViewController.h"

// The base of the screens that show several pages side by side in a
// horizontally paging scroller (MyScroller) with a page indicator (MyPager)
// below. Page i lies at x = i × the scroller's width. On each change of page
// the footer buttons are hidden, the new page decorates them (customize) and
// the header shows its ViewName. The controller owns its pages and forwards
// its appearance events to all of them.
//
// A screen lists its pages in reading order (addViewPages). They take their
// places on the screen's first appearance, when it is in the window and the
// direction of its texts is known: the first listed on the left, or on the
// right where texts run right to left. A screen finds where one of its pages
// lies with positionOfPage, and where a listed one lies with
// positionOfListed.
//
// A page may be listed to be made when it is first shown
// (addViewPageMadeWhenShown): when a swipe first brings any of it into view,
// or a jump, a step or the indicator goes to it. Until then its place holds
// none (MyViews, ListedPages and CurrentPage answer none for it); once made
// it takes its place, its load hook and the appearance hooks the screen has
// had so far. The page a screen opens on is listed made.
class VWPanoViewController : public VWBaseViewController, public kv::ui::ScrollViewDelegate {
public:
    VWPanoViewController();
    // A screen with a layout of its own built like "VWPanoViewController".
    explicit VWPanoViewController(const std::string& nibName);

    const std::shared_ptr<kv::ui::ScrollView>& MyScroller() const { return myScroller_; }
    const std::shared_ptr<kv::ui::PageControl>& MyPager() const { return myPager_; }
    std::vector<std::shared_ptr<VWBaseView>>& MyViews() { return myViews_; }
    const std::vector<std::shared_ptr<VWBaseView>>& MyViews() const { return myViews_; }
    int CurrentPageIndex() const { return currentPageIndex_; }
    void setCurrentPageIndex(int index) { currentPageIndex_ = index; }
    bool IsPageControlUsed() const { return isPageControlUsed_; }
    void setIsPageControlUsed(bool used) { isPageControlUsed_ = used; }
    bool Rotating() const { return rotating_; }
    void setRotating(bool rotating) { rotating_ = rotating; }
    // The page at CurrentPageIndex; none when the index is out of range.
    std::shared_ptr<VWBaseView> CurrentPage() const;

    // Lists the pages in reading order; they are shown by this screen from
    // now on. MyViews holds them as listed until the first appearance, and in
    // their order from the left after it.
    void addViewPages(const std::vector<std::shared_ptr<VWBaseView>>& pages);
    // Lists next a page that `make` makes when the page is first shown.
    using PageMaker = std::function<std::shared_ptr<VWBaseView>()>;
    void addViewPageMadeWhenShown(PageMaker make);
    // The pages in the order the screen listed them.
    const std::vector<std::shared_ptr<VWBaseView>>& ListedPages() const { return listedPages_; }
    // Where the page lies in MyViews; -1 when it is none of them.
    int positionOfPage(const std::shared_ptr<VWBaseView>& page) const;
    // Where the page listed `listed`-th (from 0) lies in MyViews, made or
    // not; -1 beyond the list.
    int positionOfListed(size_t listed) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void fitLayoutToView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void willRotateToInterfaceOrientation(kv::ui::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(kv::ui::InterfaceOrientation fromOrientation) override;
    void willAnimateRotationToInterfaceOrientation(kv::ui::InterfaceOrientation orientation, double duration) override;

    // Places page `index` in the scroller (once).
    void addViewPage(int index);
    // Jumps without animation; a once-only jump runs only until another
    // once-only jump has run.
    void setPageTo(int index, bool onlyOnce);
    // Step one page with animation; the page becomes current (and
    // onPageChanged is sent) when the animation ends.
    void nextPage();
    void backPage();

    // The indicator's action.
    void MyPager_ValueChanged(const kv::ObjectPtr& sender);
    // Hides the keyboard of every page that has one.
    void btnKeyboard_clicked(const kv::ObjectPtr& sender);

    // Hides footer buttons A to D, lets the current page customize them and
    // shows its ViewName in the header. Screens override it, calling this first.
    virtual void onPageChanged(unsigned index);

    void scrollViewDidScroll(kv::ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(kv::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(kv::ui::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(kv::ui::ScrollView& scrollView) override;

    const kv::ui::Connections& connections() const override;

protected:
    // The one way a paged screen gets a page from a layout file: the object at
    // `object` of the layout (its tall variant on a tall screen), shown by
    // this screen. Only that object is made, so a page made when first shown
    // costs nothing before (the file is parsed once). None, with the reason
    // logged, when that object is not a Page. The screen still lists its
    // pages (addViewPages).
    template <class Page>
    std::shared_ptr<Page> loadViewPage(const std::string& layoutName, size_t object = 0) {
        std::string error;
        auto page = std::dynamic_pointer_cast<Page>(layoutObject(layoutName, object, error));
        if (!page) {
            logMissingPage(layoutName, object, error);
            return nullptr;
        }
        page->setShownBy(kv::sharedSelf(this));
        return page;
    }

private:
    static kv::ObjectPtr layoutObject(const std::string& layoutName, size_t object, std::string& error);
    static void logMissingPage(const std::string& layoutName, size_t object, const std::string& error);
    kv::ui::Rect pageRect(int index) const;
    int pageCount() const { return static_cast<int>(myViews_.size()); }
    void step(int by);
    void firstAppearanceSetUp();
    // Makes the page at `position` when it is listed to be made and is not yet.
    void makePage(int position);
    // Makes the pages the scroller's visible part overlaps.
    void makeVisiblePages();
    // Gives the pages the scroller's height and keeps the current one shown.
    void relayoutPages();
    // Makes the page at the indicator's position current; tells when it changed.
    void followPager();

    std::shared_ptr<kv::ui::ScrollView> myScroller_;
    std::shared_ptr<kv::ui::PageControl> myPager_;
    std::vector<std::shared_ptr<VWBaseView>> myViews_;
    std::vector<std::shared_ptr<VWBaseView>> listedPages_;
    // Per listed page, what makes it while it is not made.
    std::vector<PageMaker> makers_;
    // Whether the places run right to left (MyViews is the list reversed).
    bool reversed_ = false;
    // The appearance hooks the pages have had: will appear, did appear,
    // will disappear, did disappear (a page made later gets them too).
    enum class Appearance { None, Will, Did, WillGo, Gone };
    Appearance appearance_ = Appearance::None;
    int currentPageIndex_ = 0;
    bool isPageControlUsed_ = false;
    bool rotating_ = false;
    bool onlyOnce_ = false;
    bool isViewWillAppearRunOnce_ = false;
};
