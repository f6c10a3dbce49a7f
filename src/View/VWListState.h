#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/View/VWListRows.h"

// The states of a list page (loading, failure with or without "Return",
// success, no rows, and rows not yet known from the bank) over its table, status label, "Return"
// button and activity indicator. The flat and the grouped list pages both
// keep one.
class VWListState {
public:
    std::shared_ptr<kv::ui::TableView> table;
    std::shared_ptr<kv::ui::Label> label;
    std::shared_ptr<kv::ui::Button> button;
    std::shared_ptr<kv::ui::ActivityIndicatorView> indicator;
    VWListRows dataSource;
    bool isLoading = false;

    // Gives the "Return" button its stretchable background (once the views are in).
    void decorate();
    // Shows "ListView.NoDataAvailable" when there are no rows.
    void showNoDataWhenEmpty();
    void populate();
    void populateWithDataSource(VWListRows rows);
    // An empty message stands for none: the state's own text shows.
    void setStateOnLoadingWithMessage(const std::string& message);
    void setStateOnFailureWithMessage(const std::string& message, bool backable);
    // The message is not shown.
    void setStateOnSuccessWithMessage(const std::string& message, VWListRows rows);
    // The rows the phone holds, shown while what the bank holds is not known
    // (after a change whose answer was lost, or while one is under way): none
    // reads as "refresh to see" ("ListView.NoDataAvailable"), never as "no
    // records", which only the bank's answer can say.
    void setStateOnStoredRows(VWListRows rows);
    // The "Return" button: the rows that were on screen before the failure.
    void onReturnClicked();
    // Rows that learn their length later learn it on the loop's next turn,
    // after the frame that first shows them, and the table then lists them all.
    void learnLengthLater();

private:
    void showRowsOrNoRecord();
    void showStatus(const std::string& text);
};
