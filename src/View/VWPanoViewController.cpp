/*
 * Runs a horizontally paged screen. Each page fills one slot as wide as the scroller, the page
 * control tracks the slot in view, and the header and footer follow the current page. Pages are
 * listed in order, either given at once or as makers that run when their slot first comes into
 * view. On the first appearance the order is reversed on right-to-left screens, the pages go into
 * the scroller and are loaded, and from then on each appearance event goes to every page that has
 * been made.
 */
#include "src/View/VWPanoViewController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "src/View/VWFormView.h"
#include "src/View/VWLayoutName.h"

// The default layout name goes through VWLayoutName first.
VWPanoViewController::VWPanoViewController() : VWPanoViewController(VWLayoutName::resolve("VWPanoViewController")) {}

VWPanoViewController::VWPanoViewController(const std::string& nibName) : VWBaseViewController(nibName) {}

std::shared_ptr<VWBaseView> VWPanoViewController::CurrentPage() const {
    // It also answers none when the page in this slot has not been made yet.
    if (currentPageIndex_ < 0 || currentPageIndex_ >= pageCount()) return nullptr;
    return myViews_[static_cast<size_t>(currentPageIndex_)];
}

void VWPanoViewController::addViewPages(const std::vector<std::shared_ptr<VWBaseView>>& pages) {
    // listedPages_ keeps the listing order, while myViews_ holds the screen order; the two are the
    // same until the first appearance reverses the screen order.
    listedPages_.insert(listedPages_.end(), pages.begin(), pages.end());
    myViews_.insert(myViews_.end(), pages.begin(), pages.end());
    auto self = kv::sharedSelf(this);
    for (const auto& page : pages) {
        if (page) page->setShownBy(self);
    }
    // Pages given at once get empty makers, so there stays one maker for each listed page.
    makers_.resize(listedPages_.size());
}

void VWPanoViewController::addViewPageMadeWhenShown(PageMaker make) {
    // The slot holds no page in either list until makePage runs the maker kept at the same listed
    // index.
    listedPages_.push_back(nullptr);
    myViews_.push_back(nullptr);
    makers_.push_back(std::move(make));
}

int VWPanoViewController::positionOfListed(size_t listed) const {
    if (listed >= listedPages_.size()) return -1;
    // With 3 pages reversed, listed page 0 sits at position 2.
    const auto position = reversed_ ? listedPages_.size() - 1 - listed : listed;
    return static_cast<int>(position);
}

void VWPanoViewController::makePage(int position) {
    // Nothing happens when the position is out of range or its page is already made.
    if (position < 0 || position >= pageCount() || myViews_[static_cast<size_t>(position)]) return;
    const size_t listed =
        reversed_ ? listedPages_.size() - 1 - static_cast<size_t>(position) : static_cast<size_t>(position);
    // The maker is taken out before it runs, so it runs at most once, even when it answers none.
    auto make = std::exchange(makers_[listed], nullptr);
    auto page = make ? make() : nullptr;
    if (!page) return;
    listedPages_[listed] = page;
    myViews_[static_cast<size_t>(position)] = page;
    page->setShownBy(kv::sharedSelf(this));
    // Before the first appearance it takes its place with the others.
    if (!isViewWillAppearRunOnce_) return;
    addViewPage(position);
    // The page is given the events the screen has already been through: load, then will-appear and
    // did-appear as far as appearance_ has got.
    page->onViewDidLoad();
    if (appearance_ == Appearance::Will || appearance_ == Appearance::Did) page->onViewWillAppear(false);
    if (appearance_ == Appearance::Did) page->onViewDidAppear(false);
}

void VWPanoViewController::makeVisiblePages() {
    if (!isViewWillAppearRunOnce_ || !myScroller_ || pageCount() == 0) return;
    const double width = myScroller_->frame().width();
    if (width <= 0) return;
    // The pages the visible part overlaps by more than half a point.
    const double x = myScroller_->contentOffset().x;
    // Width 320 at x 100 gives first 0 and last 1; at x 0 only page 0 counts, since page 1
    // overlaps by no more than half a point.
    const int first = std::max(0, static_cast<int>(std::floor((x + 0.5) / width)));
    const int last = std::min(pageCount() - 1, static_cast<int>(std::ceil((x + width - 0.5) / width)) - 1);
    for (int i = first; i <= last; ++i) makePage(i);
}

int VWPanoViewController::positionOfPage(const std::shared_ptr<VWBaseView>& page) const {
    // Answers the screen position, or -1 for a null page or a page that is not shown.
    const auto found = page ? std::find(myViews_.begin(), myViews_.end(), page) : myViews_.end();
    return found == myViews_.end() ? -1 : static_cast<int>(found - myViews_.begin());
}

kv::ObjectPtr VWPanoViewController::layoutObject(const std::string& layoutName, size_t object, std::string& error) {
    // The object index goes both to the loader and to the lookup; error receives the loader's
    // message.
    auto loaded = kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve(layoutName), nullptr, object);
    error = loaded.error;
    return loaded.objectAt(object);
}

void VWPanoViewController::logMissingPage(const std::string& layoutName, size_t object, const std::string& error) {
    kv::logError(layoutName + ": page " + std::to_string(object) + " missing " + error);
}

kv::ui::Rect VWPanoViewController::pageRect(int index) const {
    if (!myScroller_) return {};
    const auto size = myScroller_->frame().size;
    // Width 320 and index 2 give a slot at x 640, as tall as the scroller.
    return {size.width * index, 0, size.width, size.height};
}

void VWPanoViewController::viewDidLoad() {
    VWBaseViewController::viewDidLoad();
    if (myScroller_) {
        // Paging makes each swipe stop on a whole slot.
        myScroller_->setPagingEnabled(true);
        myScroller_->setScrollEnabled(true);
        myScroller_->setShowsHorizontalScrollIndicator(false);
        myScroller_->setShowsVerticalScrollIndicator(false);
        myScroller_->setDelegate(kv::sharedSelf(this));
    }
    showItem(MyHeaderItemA(), "ico-back.png");
}

void VWPanoViewController::firstAppearanceSetUp() {
    // The set-up runs only once in the controller's life.
    if (isViewWillAppearRunOnce_) return;
    // In the window now, the screen knows which way its texts run; where they
    // run right to left, so do its pages.
    reversed_ = view()->effectiveTextDirection() == kv::ui::TextDirection::RightToLeft;
    // Only myViews_ is reversed; listedPages_ and makers_ keep the listing order, which makePage
    // maps through.
    if (reversed_) std::reverse(myViews_.begin(), myViews_.end());
    // Unmade slots are skipped here and are added when their page is made.
    for (int i = 0; i < pageCount(); ++i) addViewPage(i);
    if (myPager_) {
        myPager_->setNumberOfPages(pageCount());
        myPager_->setCurrentPage(0);
    }
    // Slot 0 comes first; on a reversed screen it holds the last listed page.
    currentPageIndex_ = 0;
    if (myScroller_) {
        const auto size = myScroller_->frame().size;
        // The content is as wide as all slots together: 3 pages of width 320 give 960.
        myScroller_->setContentSize({size.width * pageCount(), size.height});
    }
    for (auto& page : myViews_)
        if (page) page->onViewDidLoad();
    isViewWillAppearRunOnce_ = true;
}

void VWPanoViewController::viewWillAppear(bool animated) {
    VWBaseViewController::viewWillAppear(animated);
    // This runs before appearance_ and the pages' will-appear, so the pages are already in the
    // scroller and loaded.
    firstAppearanceSetUp();
    // Recorded so that pages made later are given the right events.
    appearance_ = Appearance::Will;
    for (auto& page : myViews_)
        if (page) page->onViewWillAppear(animated);
}

void VWPanoViewController::viewDidAppear(bool animated) {
    VWBaseViewController::viewDidAppear(animated);
    appearance_ = Appearance::Did;
    for (auto& page : myViews_)
        if (page) page->onViewDidAppear(animated);
}

void VWPanoViewController::viewWillDisappear(bool animated) {
    VWBaseViewController::viewWillDisappear(animated);
    appearance_ = Appearance::WillGo;
    for (auto& page : myViews_)
        if (page) page->onViewWillDisappear(animated);
}

void VWPanoViewController::viewDidDisappear(bool animated) {
    VWBaseViewController::viewDidDisappear(animated);
    appearance_ = Appearance::Gone;
    for (auto& page : myViews_)
        if (page) page->onViewDidDisappear(animated);
}

// While rotating, scroll changes do not change the page; see scrollViewDidScroll.
void VWPanoViewController::willRotateToInterfaceOrientation(kv::ui::InterfaceOrientation, double) { rotating_ = true; }

void VWPanoViewController::didRotateFromInterfaceOrientation(kv::ui::InterfaceOrientation) { rotating_ = false; }

void VWPanoViewController::willAnimateRotationToInterfaceOrientation(kv::ui::InterfaceOrientation, double) {
    // The pages are fitted again inside the rotation animation.
    relayoutPages();
}

void VWPanoViewController::fitLayoutToView() {
    VWBaseViewController::fitLayoutToView();
    // Before the first appearance the pages are not in the scroller yet; they
    // take the scroller's frame when they are added.
    if (isViewWillAppearRunOnce_) relayoutPages();
}

void VWPanoViewController::relayoutPages() {
    if (!myScroller_) return;
    const auto size = myScroller_->frame().size;
    // After a size change, the content, every made page and the offset are rescaled, so the
    // current slot stays in view.
    myScroller_->setContentSize({size.width * pageCount(), size.height});
    for (int i = 0; i < pageCount(); ++i)
        if (auto& page = myViews_[static_cast<size_t>(i)]) fitPage(page, pageRect(i));
    if (currentPageIndex_ >= 0 && currentPageIndex_ < pageCount())
        myScroller_->setContentOffset(pageRect(currentPageIndex_).origin, false);
}

void VWPanoViewController::addViewPage(int index) {
    if (index < 0 || index >= pageCount() || !myScroller_) return;
    auto& page = myViews_[static_cast<size_t>(index)];
    // Unmade pages and pages already added are skipped, so repeated calls add each page only once.
    if (!page || page->superview()) return;
    fitPage(page, pageRect(index));
    myScroller_->addSubview(page);
}

void VWPanoViewController::setPageTo(int index, bool onlyOnce) {
    // A second onlyOnce call is ignored until a call with onlyOnce false clears the flag; the flag
    // is set even when the index is then rejected.
    if (onlyOnce && onlyOnce_) return;
    onlyOnce_ = onlyOnce;
    if (!myPager_ || index < 0 || index > myPager_->numberOfPages() - 1) return;
    // The page is made first so that its slot has content when shown.
    makePage(index);
    // The move reaches scrollViewDidScroll before the flags below are set: on
    // a first appearance the swipe rule announces the page.
    if (myScroller_) myScroller_->setContentOffset(pageRect(index).origin, false);
    myPager_->setCurrentPage(index);
    currentPageIndex_ = index;
    isPageControlUsed_ = true;
}

void VWPanoViewController::nextPage() { step(1); }

void VWPanoViewController::backPage() { step(-1); }

void VWPanoViewController::step(int by) {
    if (!myPager_ || !myScroller_) return;
    // step changes neither currentPageIndex_ nor the header; followPager does that once the
    // animation ends.
    const int target = currentPageIndex_ + by;
    if (target < 0 || target >= myPager_->numberOfPages()) return;
    makePage(target);
    myScroller_->setContentOffset(pageRect(target).origin, true);
    myPager_->setCurrentPage(target);
    // This keeps scrollViewDidScroll from reading the animated move as a swipe.
    isPageControlUsed_ = true;
}

void VWPanoViewController::MyPager_ValueChanged(const kv::ObjectPtr&) {
    if (!myPager_) return;
    // The control already holds the new page; here the scroller follows it and the change is
    // announced at once.
    const int page = myPager_->currentPage();
    makePage(page);
    isPageControlUsed_ = true;
    if (myScroller_) myScroller_->setContentOffset(pageRect(page).origin, true);
    myPager_->setCurrentPage(page);
    currentPageIndex_ = page;
    onPageChanged(static_cast<unsigned>(page));
}

void VWPanoViewController::btnKeyboard_clicked(const kv::ObjectPtr&) {
    // Only form pages that have been made are touched; other pages and empty slots are skipped.
    for (auto& page : myViews_)
        if (auto form = std::dynamic_pointer_cast<VWFormView>(page)) form->hideKeyboard();
}

void VWPanoViewController::onPageChanged(unsigned) {
    // All four footer items are hidden first, so one left from the last page stays hidden unless
    // the new page's customize shows it again.
    for (auto& item : {MyFooterItemA(), MyFooterItemB(), MyFooterItemC(), MyFooterItemD()})
        if (item) item->setHidden(true);
    auto page = CurrentPage();
    if (!page) return;
    page->customize();
    if (MyHeaderText()) MyHeaderText()->setText(page->ViewName());
}

void VWPanoViewController::scrollViewDidScroll(kv::ui::ScrollView& scrollView) {
    // Whatever comes into view is made first, so it is drawn and can be announced.
    makeVisiblePages();
    // Moves made by the page control, step, setPageTo or a rotation are not read as swipes.
    if (isPageControlUsed_ || rotating_ || !myPager_) return;
    const double width = scrollView.frame().width();
    // With no width or no pages there is no page to change to.
    if (width <= 0 || pageCount() == 0) return;
    const double x = scrollView.contentOffset().x;
    // Width 320 at x 159 gives page 0 and at x 160 gives page 1: the page changes once more than
    // half of the next slot is in view.
    int page = static_cast<int>(std::floor((x - width / 2) / width)) + 1;
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == myPager_->currentPage()) return;
    myPager_->setCurrentPage(page);
    currentPageIndex_ = page;
    onPageChanged(static_cast<unsigned>(page));
}

// A drag by the user turns swipe reading back on.
void VWPanoViewController::scrollViewWillBeginDragging(kv::ui::ScrollView&) { isPageControlUsed_ = false; }

// The end of deceleration clears the flag as well.
void VWPanoViewController::scrollViewDidEndDecelerating(kv::ui::ScrollView&) { isPageControlUsed_ = false; }

// This runs at the end of a step's animated move.
void VWPanoViewController::scrollViewDidEndScrollingAnimation(kv::ui::ScrollView&) { followPager(); }

void VWPanoViewController::followPager() {
    if (!myPager_) return;
    const int page = myPager_->currentPage();
    // When the current page is already set, as after MyPager_ValueChanged, nothing is announced
    // again.
    if (page == currentPageIndex_) return;
    currentPageIndex_ = page;
    // A step changes the page only now; the header and footer follow it.
    onPageChanged(static_cast<unsigned>(page));
}

const kv::ui::Connections& VWPanoViewController::connections() const {
    // The names must match those the layout connects.
    static const kv::ui::Connections table(
        VWBaseViewController::connections(),
        {
            kv::ui::outlet("MyScroller", &VWPanoViewController::myScroller_),
            kv::ui::outlet("MyPager", &VWPanoViewController::myPager_),
            kv::ui::action("MyPager_ValueChanged:", &VWPanoViewController::MyPager_ValueChanged),
            kv::ui::action("btnKeyboard_clicked:", &VWPanoViewController::btnKeyboard_clicked),
        });
    return table;
}

KV_UI_REGISTER_CLASS(VWPanoViewController);
