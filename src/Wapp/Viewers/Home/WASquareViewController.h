#pragma once

#include <memory>

#include "platform/ui/ProgressOverlay.h"
#include "src/View/VWPanoViewController.h"

class WASquareViewPageA;
class WASquareViewPageB;
class WASquareViewPageC;
class WASquareViewPageD;
class WASquareViewPageE;
class WASquareViewPageF;

// Home: the paged screen reached after sign-in, with the welcome page between
// the lists (deposits, cards, loans) and the menus in both languages. Its header button exits: after
// its question the session is shut, no card stays accessible and sign-in
// shows again.
class WASquareViewController : public VWPanoViewController {
public:
    std::shared_ptr<WASquareViewPageA> ViewPageA;
    // All but the welcome page (A) are none until first shown.
    std::shared_ptr<WASquareViewPageB> ViewPageB;
    std::shared_ptr<WASquareViewPageC> ViewPageC;
    std::shared_ptr<WASquareViewPageD> ViewPageD;
    std::shared_ptr<WASquareViewPageE> ViewPageE;
    std::shared_ptr<WASquareViewPageF> ViewPageF;
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    void onFooterItemClicked(unsigned tag) override;
    // Where page A lies among the pages.
    int positionOfPageA() const;

private:
    // Lists the page `make` makes when it is first shown, kept in `page`.
    template <class Page, class Make>
    void madeWhenShown(std::shared_ptr<Page> WASquareViewController::*page, Make make);
    template <class Menu>
    static std::shared_ptr<Menu> menuPage(std::shared_ptr<Menu> page);

    bool decorated_ = false;
};
