#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace kv::ui {

enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };

// A vertical list of rows in sections, each section under an optional header
// view. Only the rows in view have cells: a row that scrolls out gives its
// cell to the reuse queue of the cell's identifier, and a row that scrolls in
// asks the data source for a cell, which as a rule takes one from that queue.
//
// The row geometry (section and row positions) is read from the data source
// and the delegate on reloadData, or on first use after a data source or
// delegate was set. A tap on a row selects it and tells the delegate; a
// touch that becomes a drag, or that a gesture recogniser (a long press)
// takes, selects nothing.
class TableView : public ScrollView {
public:
    static constexpr double kDefaultRowHeight = 44;

    TableView();
    explicit TableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    void setStyle(TableViewStyle style) { style_ = style; }

    // Both held weakly; the delegate also hears the scrolling.
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

    // Asks the data source and the delegate again; the cells in view go to
    // the reuse queues and the selection is cleared.
    void reloadData();

    int numberOfSections();
    int numberOfRowsInSection(int section);
    // In content coordinates; empty rectangles for rows and sections that do not exist.
    Rect rectForSection(int section);
    Rect rectForHeaderInSection(int section);
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    // The row under a point of the content; none over a header or below the rows.
    std::optional<IndexPath> indexPathForRowAtPoint(const Point& point);

    // The cell of a row in view, as the kind its caller made for the row;
    // none for a row out of view.
    template <class Cell = TableViewCell>
    std::shared_ptr<Cell> cellForRowAtIndexPath(const IndexPath& indexPath) {
        if constexpr (std::is_same_v<Cell, TableViewCell>) return visibleCell(indexPath);
        else return std::dynamic_pointer_cast<Cell>(visibleCell(indexPath));
    }
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell);
    // In row order.
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    // The delegate's header view of the section (read on reload).
    std::shared_ptr<View> headerViewForSection(int section);

    // A cell from the identifier's reuse queue (prepared for reuse), as the
    // kind its caller makes for that identifier; none when the queue is empty
    // (or, dropping it, when the cell is of another kind).
    template <class Cell = TableViewCell>
    std::shared_ptr<Cell> dequeueReusableCellWithIdentifier(const std::string& identifier) {
        if constexpr (std::is_same_v<Cell, TableViewCell>) return dequeueCell(identifier);
        else return std::dynamic_pointer_cast<Cell>(dequeueCell(identifier));
    }
    size_t reuseQueueSize(const std::string& identifier) const;

    // Selecting from code tells the delegate nothing.
    void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                              TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    void setFrame(const Rect& frame) override;
    void layoutSubviews() override;
    void touchesEnded(const Touch& touch) override;

    // Adds "style" (plain, grouped), "rowHeight", "allowsSelection"; the
    // outlets "dataSource" and "delegate".
    const LayoutProperties& layoutProperties() const override;
    const Connections& connections() const override;

protected:
    void contentOffsetDidChange() override;

private:
    std::shared_ptr<TableViewCell> dequeueCell(const std::string& identifier);
    std::shared_ptr<TableViewCell> visibleCell(const IndexPath& indexPath);
    struct Section {
        double top = 0;
        double headerHeight = 0;
        int firstRow = 0;  // index into the flat row arrays
        int rows = 0;
        std::shared_ptr<View> header;
    };

    void loadIfNeeded();
    void load();
    // Brings the cells and headers in line with what is in view.
    void layoutRows();
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<TableViewCell> makeCell(int flat);
    bool validIndexPath(const IndexPath& indexPath) const;
    int flatIndex(const IndexPath& indexPath) const {
        return sections_[static_cast<size_t>(indexPath.section)].firstRow + indexPath.row;
    }
    IndexPath indexPathOfFlat(int flat) const;

    TableViewStyle style_ = TableViewStyle::Plain;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
    bool allowsSelection_ = true;

    bool needsLoad_ = true;
    bool loading_ = false;
    std::vector<Section> sections_;
    std::vector<double> rowTops_;
    std::vector<double> rowHeights_;
    double contentHeight_ = 0;

    // The rows in view: flat indices [visibleFirst_, visibleFirst_ + visible_.size()).
    int visibleFirst_ = 0;
    std::vector<std::shared_ptr<TableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reuse_;
    std::optional<IndexPath> selected_;
};

}  // namespace kv::ui
