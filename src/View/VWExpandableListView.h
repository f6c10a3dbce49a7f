#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "src/View/VWListPage.h"

// The base of the list pages whose rows are grouped in sections (the home
// deposit list, the transfer and payment histories): the same four states,
// texts and long press as the flat list, on a layout that the page owns
// ("VWExpandableListView", or "VWExpandableListViewR" on a tall retina
// screen). Pages supply the sections, their rows and header views.
class VWExpandableListView : public VWListPage {
public:
    static std::string getNibName();
    // A page of the named class, as the kind its caller knows it to be; none
    // when the class is not such a page.
    template <class Page = VWExpandableListView>
    static std::shared_ptr<Page> newInstanceFromClassName(const std::string& className) {
        auto page = pageOfClass<Page>(className);
        if (page) setUp(page);
        return page;
    }
    // Also clears the table's background, once.
    template <class Page = VWExpandableListView>
    static std::shared_ptr<Page> newInstanceFromClassNameAndDataSource(const std::string& className, kv::Array rows) {
        auto page = newInstanceFromClassName<Page>(className);
        if (page) setRows(*page, std::move(rows));
        return page;
    }

    const std::shared_ptr<kv::ui::View>& Container() const { return container_; }
    const std::shared_ptr<kv::ui::TableView>& ViewTable() const { return state_.table; }
    const std::shared_ptr<kv::ui::Label>& InfoLabel() const { return state_.label; }
    const std::shared_ptr<kv::ui::Button>& BackButton() const { return state_.button; }
    const std::shared_ptr<kv::ui::ActivityIndicatorView>& Indicator() const { return state_.indicator; }

    // The "Return" button (wired by the layout).
    void btnBackButton_Clicked(const kv::ObjectPtr& sender) { state_.onReturnClicked(); }

    // One section of DataSource's entries here; pages group them.
    int numberOfSectionsInTableView(kv::ui::TableView& tableView) override { return 1; }

    const kv::ui::Connections& connections() const override;

private:
    // Loads the page's own layout into it.
    static void setUp(const std::shared_ptr<VWExpandableListView>& page);
    static void setRows(VWExpandableListView& page, kv::Array rows);

    std::shared_ptr<kv::ui::View> container_;
};
