/*
 * Shared steps of the list screens. adopt makes the page built by takePage the screen's single
 * page. Each appearance lets the current page customize itself and puts its name in the header.
 * showFailure sets the page's failure state, enables footer A again and raises the alert.
 */
#include "src/Wapp/Viewers/Shared/WEListScreen.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WEListScreen::adopt(const std::shared_ptr<VWListView>& page) {
    viewPage_ = page;
    addViewPages({viewPage_});
}

void WEListScreen::viewWillAppear(bool animated) {
    VWPanoViewController::viewWillAppear(animated);
    auto page = CurrentPage();
    // When no page was adopted, the header text is left as it was.
    if (!page) return;
    page->customize();
    MyHeaderText()->setText(page->ViewName());
}

void WEListScreen::onHeaderItemClicked(unsigned) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WEListScreen::push(const std::shared_ptr<kv::ui::ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void WEListScreen::showFailure(const DTChangeExceptionEventArgsPtr& args, bool rowsStored) {
    // The list's flag hides "Return": it is set when there is nothing to go back to.
    if (viewPage_) viewPage_->setStateOnFailureWithMessage("", !rowsStored);
    MyFooterItemA()->setEnabled(true);
    WEErrorAlert::show(args ? args->Exception() : nullptr, WAErrorContextCommon);
}
