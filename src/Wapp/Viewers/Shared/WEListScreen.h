#pragma once

#include <memory>
#include <string>
#include <utility>

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/VWListView.h"
#include "src/View/VWPanoViewController.h"

// What the information desk's list screens share: one list page made by
// class name, the page's title in the header on each appearance, any header
// button pops the screen, and the failure of a refresh (failure state,
// refresh button enabled again, the "common" alert).
class WEListScreen : public VWPanoViewController, public DTChangeEventHandler {
public:
    const std::shared_ptr<VWListView>& ViewPage() const { return viewPage_; }

    void viewWillAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

    // Pushes a screen on this screen's stack.
    void push(const std::shared_ptr<kv::ui::ViewController>& screen);

protected:
    // The page of that class showing those entities becomes the screen's only
    // page; it is given back as the kind the screen knows it to be.
    template <class Page>
    std::shared_ptr<Page> takePage(const std::string& className, typename Page::Entities entities) {
        auto page = Page::template newInstanceFromClassNameAndEntities<Page>(className, std::move(entities));
        if (page) adopt(page);
        return page;
    }
    // The answer of a refresh failed: the "Return" button only when rows
    // are stored, footer button A enabled, the alert unless ignorable.
    void showFailure(const DTChangeExceptionEventArgsPtr& args, bool rowsStored);

    std::shared_ptr<VWListView> viewPage_;

private:
    void adopt(const std::shared_ptr<VWListView>& page);
};
