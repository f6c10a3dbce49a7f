#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/View/VWBaseView.h"
#include "src/View/VWListState.h"

// What the flat and the grouped list pages share: the rows (DataSource),
// the four states over the page's table, status label, "Return" button and
// indicator, one section of rows as tall as the common cell, no cells of
// their own, and the long-press hook.
class VWListPage : public VWBaseView,
                   public kv::ui::TableViewDataSource,
                   public kv::ui::TableViewDelegate,
                   public kv::ui::GestureRecognizerDelegate {
public:
    const VWListRows& DataSource() const { return state_.dataSource; }
    void setDataSource(VWListRows rows) { state_.dataSource = std::move(rows); }
    bool isLoading() const { return state_.isLoading; }

    void populate() { state_.populate(); }
    void populateWithDataSource(VWListRows rows) { state_.populateWithDataSource(std::move(rows)); }
    // An empty message stands for none.
    void setStateOnLoadingWithMessage(const std::string& message = "") { state_.setStateOnLoadingWithMessage(message); }
    void setStateOnFailureWithMessage(const std::string& message, bool backable) {
        state_.setStateOnFailureWithMessage(message, backable);
    }
    // The message is not shown.
    void setStateOnSuccessWithMessage(const std::string& message, VWListRows rows) {
        state_.setStateOnSuccessWithMessage(message, std::move(rows));
    }
    // Rows from the phone while what the bank holds is not known; none reads as "refresh to see".
    void setStateOnStoredRows(VWListRows rows) { state_.setStateOnStoredRows(std::move(rows)); }

    // Grows the views that hold the table (and the table) so that they reach
    // the bottom of a page this tall; the state views stay mid-table.
    void fitContentToHeight(double height);

    // Empty here; pages with a menu find the pressed row and show it.
    virtual void onListItemLongPressed(kv::ui::GestureRecognizer& press) {}

    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    // None here: every page makes its own cells.
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

protected:
    // A page of the named class, when it takes the three roles; otherwise
    // none and the log line "Non-Conformal Class".
    template <class Page>
    static std::shared_ptr<Page> pageOfClass(const std::string& className);
    // Once the page has its views: the "Return" button's background and the
    // one-second long press on the table. For a page made with rows: the
    // no-data text when there are none.
    void finishSetUp();
    void takeRows(VWListRows rows);

    VWListState state_;
};

#include "src/View/VWListClasses.h"
#include "src/View/VWPageClass.h"

template <class Page>
std::shared_ptr<Page> VWListPage::pageOfClass(const std::string& className) {
    return VWPageOfClass<Page>(className, VWListClasses::kListPageRoles);
}
