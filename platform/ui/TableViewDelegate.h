#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace kv::ui {

class TableView;
class View;

// Told of a table's selections and asked about its geometry; also hears the
// table's scrolling. Every operation is optional.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // The table's rowHeight unless overridden.
    virtual double tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
    // A tap chose the row (selecting from code tells nothing).
    virtual void tableViewDidSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {}
    // The view above the section's rows; none for no header.
    virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView& tableView, int section) { return nullptr; }
    // A negative answer (the default) takes the header view's own height, 0 without one.
    virtual double tableViewHeightForHeaderInSection(TableView& tableView, int section) { return -1; }
};

}  // namespace kv::ui
