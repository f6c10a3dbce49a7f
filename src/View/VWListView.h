#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/View/VWListPage.h"

// The base of every page that shows a flat list in a paged screen: a table
// with a status label, a "Return" button and an activity indicator, and the
// four states a list goes through while it is fetched (loading, failure,
// success, no rows). Pages supply their cells (as a rule VWViewCell) and
// may offer a menu on a long press (one second) on a row.
//
// Pages are made by class name (registered with the table data-source,
// table delegate and gesture-recogniser delegate roles), on the content of
// "VWListView" for this screen.
class VWListView : public VWListPage {
public:
    // A page of the named class, as the kind its caller knows it to be; none
    // when the class is not such a page.
    template <class Page = VWListView>
    static std::shared_ptr<Page> newInstanceFromClassName(const std::string& className) {
        auto page = pageOfClass<Page>(className);
        if (page) setUp(page);
        return page;
    }
    template <class Page = VWListView>
    static std::shared_ptr<Page> newInstanceFromClassNameAndDataSource(const std::string& className, kv::Array rows) {
        auto page = newInstanceFromClassName<Page>(className);
        if (page) setRows(*page, std::move(rows));
        return page;
    }
    // The content of "VWListView" for this screen: 1 on a tall retina screen, else 0.
    static size_t getNibNameIndex();

    const std::shared_ptr<kv::ui::TableView>& MyTable() const { return state_.table; }
    const std::shared_ptr<kv::ui::Label>& MyLabel() const { return state_.label; }
    const std::shared_ptr<kv::ui::Button>& MyButton() const { return state_.button; }
    const std::shared_ptr<kv::ui::ActivityIndicatorView>& MyIndicator() const { return state_.indicator; }

    // The "Return" button: the rows that were on screen before the failure.
    void onReturnClicked() { state_.onReturnClicked(); }

    void onViewWillAppear(bool animated) override;

private:
    // Puts the content of "VWListView" in the new page.
    static void setUp(const std::shared_ptr<VWListView>& page);
    static void setRows(VWListView& page, kv::Array rows);
};
