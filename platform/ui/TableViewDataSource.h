#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

namespace kv::ui {

class TableView;
class TableViewCell;

// What a table shows: its sections, the rows of each and a cell per row.
// The table asks for cells only for the rows that come into view; a data
// source takes cells from the table's reuse queue before it makes new ones.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView& tableView) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
    // None stands for an empty cell.
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                          const IndexPath& indexPath) = 0;
};

}  // namespace kv::ui
