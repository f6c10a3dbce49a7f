/*
 * Builds and runs home. Page A is loaded at once, and every other page is registered as a factory
 * that makes it on first show and stores it in its member. On each appearance the screen moves to
 * page A and shows the scroller. The header item asks before signing out, and footer taps are
 * handed to the current page.
 */
#include "src/Wapp/Viewers/Home/WASquareViewController.h"

#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Home/WASquareRows.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageB.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageC.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageD.h"
#include "src/Wapp/Viewers/Home/WASquareViewPages.h"
#include "src/Wapp/Viewers/Shared/WERows.h"
#include "src/Wapp/WAWapp.h"

void WASquareViewController::viewDidLoad() {
    VWPanoViewController::viewDidLoad();
    // Page A is item 0 of "WASquareViewPages", and E and F are items 1 and 2. Without page A
    // nothing else is set up.
    ViewPageA = loadViewPage<WASquareViewPageA>("WASquareViewPages", 0);
    if (!ViewPageA) return;
    // Home opens on the welcome page; the menus and the lists beside it are
    // made when they are first shown, the lists with what is stored then.
    madeWhenShown(&WASquareViewController::ViewPageF,
                  [this] { return menuPage(loadViewPage<WASquareViewPageF>("WASquareViewPages", 2)); });
    madeWhenShown(&WASquareViewController::ViewPageE,
                  [this] { return menuPage(loadViewPage<WASquareViewPageE>("WASquareViewPages", 1)); });
    // The registrations run F, E, then A, then B, C and D. positionOfPageA asks where A lies
    // instead of assuming index 0.
    addViewPages({ViewPageA});
    madeWhenShown(&WASquareViewController::ViewPageB, [] {
        return VWExpandableListView::newInstanceFromClassNameAndDataSource<WASquareViewPageB>(
            "WASquareViewPageB", WERowsOf(WASquareViewPageB::listedDeposits()));
    });
    madeWhenShown(&WASquareViewController::ViewPageC, [] {
        return WASquareViewPageC::newInstanceFromClassNameAndEntities<WASquareViewPageC>(
            "WASquareViewPageC", WASquareViewPageC::listedCards());
    });
    madeWhenShown(&WASquareViewController::ViewPageD, [] {
        return WASquareViewPageD::newInstanceFromClassNameAndEntities<WASquareViewPageD>(
            "WASquareViewPageD", OMLoanRepository::Current()->toTypedArray());
    });
    // The scroller stays hidden until viewDidAppear has moved to page A.
    if (MyScroller()) MyScroller()->setHidden(true);
    showItem(MyHeaderItemA(), "ico-exit.png");
    // The overlay is made with the waiting message and hidden at once.
    hudProgressBar =
        ProgressOverlayExtender::showWithView(view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage"));
    if (hudProgressBar) hudProgressBar->hide(false);
}

template <class Page, class Make>
void WASquareViewController::madeWhenShown(std::shared_ptr<Page> WASquareViewController::*page, Make make) {
    // The factory holds the controller weakly. If the controller is gone, nothing is made and null
    // is returned; otherwise the page is stored through the member pointer before it is returned.
    addViewPageMadeWhenShown([weak = kv::weakSelf(this), page, make]() -> std::shared_ptr<VWBaseView> {
        auto self = weak.lock();
        if (!self) return nullptr;
        auto made = make();
        (*self).*page = made;
        return made;
    });
}

template <class Menu>
std::shared_ptr<Menu> WASquareViewController::menuPage(std::shared_ptr<Menu> page) {
    // Its buttons: texts, icons and taps from its table.
    if (page) page->ctor();
    return page;
}

int WASquareViewController::positionOfPageA() const { return positionOfPage(ViewPageA); }

void WASquareViewController::viewDidAppear(bool animated) {
    VWPanoViewController::viewDidAppear(animated);
    // moved is read before setPageTo, since setPageTo changes the current index.
    const bool moved = CurrentPageIndex() != positionOfPageA();
    setPageTo(positionOfPageA(), true);
    // Already on page A: no page change is announced, so home decorates it once.
    if (!moved && !decorated_ && CurrentPage()) {
        // decorated_ limits this to the first appearance that finds page A already current.
        decorated_ = true;
        CurrentPage()->customize();
        MyHeaderText()->setText(CurrentPage()->ViewName());
    }
    if (MyScroller()) MyScroller()->setHidden(false);
}

void WASquareViewController::onHeaderItemClicked(unsigned tag) {
    // Every header tag reaches the exit question, whatever the item.
    VWPanoViewController::onHeaderItemClicked(tag);
    // One question at a time: a second press while it is up asks nothing more.
    static std::weak_ptr<kv::ui::AlertView> exitQuestion;
    if (auto asked = exitQuestion.lock(); asked && asked->isVisible()) return;
    auto self = selfController();
    // On Yes the session is signed out before the screen is popped.
    exitQuestion = UIAlertViewExtender::askYesNo(CELocalizedText::textForKey("Confirm.Exit"), [self] {
        WAWapp::signOut();
        if (auto navigation = self->navigationController()) navigation->popViewControllerAnimated(true);
    });
}

void WASquareViewController::onFooterItemClicked(unsigned tag) {
    VWPanoViewController::onFooterItemClicked(tag);
    if (auto page = CurrentPage()) page->onFooterItemClicked(tag);
}
