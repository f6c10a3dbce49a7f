/*
 * Lays out a sectioned, scrolling list by reading, in load, the top and height of every row into
 * flat arrays from the data source and the delegate, then, in layoutRows, binary-searching those
 * arrays for the rows inside the current offset so that only they hold cells. Setting the data
 * source, the delegate or the row height only marks a reload as needed and asks for layout; the
 * geometry is built at the next layout pass or the next query, since every query calls
 * loadIfNeeded first. Cells that leave the view go to per-identifier reuse queues that dequeueCell
 * empties last-in first-out. The selection is kept as an index path and applied to cells on each
 * layout, and loading_ keeps scroll and frame callbacks from laying out while load rebuilds the
 * arrays.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/Touch.h"

namespace kv::ui {

// Used when the delegate does not give its own heights, so such a delegate yields the same row
// heights as having no delegate.
double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
    return tableView.rowHeight();
}

TableView::TableView() = default;

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) {}

TableView::~TableView() = default;

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
    // Nothing is read from the source here; the data is read at the next layout pass or query.
    dataSource_ = dataSource;
    needsLoad_ = true;
    setNeedsLayout();
}

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
    delegate_ = delegate;
    // The scroll view gets the same object, which is how the delegate hears scrolling.
    ScrollView::setDelegate(delegate);
    needsLoad_ = true;
    setNeedsLayout();
}

void TableView::setRowHeight(double height) {
    // Negative heights become 0 (for example -5 gives 0); the new height applies to rows only
    // after the next load.
    rowHeight_ = std::max(0.0, height);
    needsLoad_ = true;
    setNeedsLayout();
}

// --- loading

void TableView::reloadData() {
    needsLoad_ = true;
    // Skipped while a load is already running, so a data source that calls reloadData from inside
    // a callback does not start a nested load.
    loadIfNeeded();
}

void TableView::loadIfNeeded() {
    if (needsLoad_ && !loading_) load();
}

void TableView::load() {
    // Holds a strong reference to the table while the data source and delegate callbacks below
    // run.
    auto keep = self();
    loading_ = true;
    // Old cells go to the reuse queues first, so the data source can dequeue them for the new
    // rows.
    for (auto& cell : visible_)
        if (cell) enqueue(cell);
    visible_.clear();
    visibleFirst_ = 0;
    for (auto& section : sections_)
        if (section.header && section.header->superview().get() == this) section.header->removeFromSuperview();
    sections_.clear();
    rowTops_.clear();
    rowHeights_.clear();
    // Old index paths may not exist in the new data, so the selection is dropped.
    selected_.reset();

    auto source = dataSource();
    auto del = delegate();
    // No data source gives an empty table; negative counts count as zero.
    int count = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    double y = 0;
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        section.rows = std::max(0, source->tableViewNumberOfRowsInSection(*this, s));
        section.header = del ? del->tableViewViewForHeaderInSection(*this, s) : nullptr;
        // A negative height, including the -1 used when there is no delegate, means the header's
        // own frame height, or 0 without a header; for example -1 with a 30-high header gives 30.
        double headerHeight = del ? del->tableViewHeightForHeaderInSection(*this, s) : -1;
        if (headerHeight < 0) headerHeight = section.header ? section.header->frame().height() : 0;
        section.headerHeight = headerHeight;
        y += headerHeight;
        // The number of rows in all earlier sections: sections of 3 and 2 rows get firstRow 0 and
        // 3.
        section.firstRow = static_cast<int>(rowTops_.size());
        for (int r = 0; r < section.rows; ++r) {
            // Rows are stacked with no gaps, each top being the running total y, so rowTops_ stays
            // sorted, which both binary searches rely on.
            double h = del ? del->tableViewHeightForRowAtIndexPath(*this, IndexPath::forRow(r, s)) : rowHeight_;
            rowTops_.push_back(y);
            rowHeights_.push_back(std::max(0.0, h));
            y += rowHeights_.back();
        }
        sections_.push_back(std::move(section));
    }
    contentHeight_ = y;
    // The content is as wide as the table, so it scrolls only vertically.
    setContentSize({bounds().width(), contentHeight_});
    needsLoad_ = false;
    loading_ = false;
    // Fewer rows than before: an offset past the new content moves back to
    // its end, or the page would stay empty until the next touch.
    const Point offset = contentOffset();
    // For example, offset y 500 with a new maximum of 200 moves the offset to 200.
    const Point most = maximumContentOffset();
    if (offset.y > most.y || offset.x > most.x)
        setContentOffset({std::min(offset.x, most.x), std::min(offset.y, most.y)});
    layoutRows();
}

// --- cells in view

void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    if (cell->superview().get() == this) cell->removeFromSuperview();
    // A cell with no identifier is only removed from the view, not queued, so the table keeps no
    // reference to it.
    if (!cell->reuseIdentifier().empty()) reuse_[cell->reuseIdentifier()].push_back(cell);
}

std::shared_ptr<TableViewCell> TableView::makeCell(int flat) {
    std::shared_ptr<TableViewCell> cell;
    // The data source gets the section and row for the flat index; a missing cell becomes a blank
    // default cell.
    if (auto source = dataSource()) cell = source->tableViewCellForRowAtIndexPath(*this, indexPathOfFlat(flat));
    if (!cell) cell = std::make_shared<TableViewCell>();
    // Below the section headers.
    insertSubview(cell, 0);
    return cell;
}

void TableView::layoutRows() {
    auto keep = self();
    const int total = static_cast<int>(rowTops_.size());
    const double top = contentOffset().y;
    const double bottom = top + bounds().height();
    const double width = bounds().width();

    int first = 0;
    int end = 0;
    // A table with no height shows no rows.
    if (bounds().height() > 0) {
        // First row whose bottom is below the top edge, first row whose top is at or below the bottom edge.
        int lo = 0, hi = total;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (rowTops_[static_cast<size_t>(mid)] + rowHeights_[static_cast<size_t>(mid)] <= top) lo = mid + 1;
            else hi = mid;
        }
        // Example: rows of height 44 at 0, 44, 88, 132 with offset 50 and height 100: row 0 ends
        // at 44, at or above 50, so first is 1.
        first = lo;
        hi = total;
        // The second search starts from first, as tops are sorted; in the example all tops are
        // below 150, so end is 4 and rows 1 to 3 are shown.
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (rowTops_[static_cast<size_t>(mid)] < bottom) lo = mid + 1;
            else hi = mid;
        }
        end = std::max(first, lo);
    }

    // One slot per row in view, indexed by row minus first.
    std::vector<std::shared_ptr<TableViewCell>> next(static_cast<size_t>(end - first));
    const int oldFirst = visibleFirst_;
    const int oldEnd = visibleFirst_ + static_cast<int>(visible_.size());
    // Cells that leave go to the queues before new rows ask for cells.
    for (int i = oldFirst; i < oldEnd; ++i) {
        auto& cell = visible_[static_cast<size_t>(i - oldFirst)];
        if (!cell) continue;
        if (i >= first && i < end) next[static_cast<size_t>(i - first)] = cell;
        else enqueue(cell);
    }
    visible_.clear();
    visibleFirst_ = first;
    // -1 when nothing is selected or the selection no longer exists, so no cell matches.
    const int selectedFlat = selected_ && validIndexPath(*selected_) ? flatIndex(*selected_) : -1;
    for (int i = first; i < end; ++i) {
        auto& cell = next[static_cast<size_t>(i - first)];
        if (!cell) cell = makeCell(i);
        // Kept cells get their frame again too, as the width may have changed.
        cell->setFrame({0, rowTops_[static_cast<size_t>(i)], width, rowHeights_[static_cast<size_t>(i)]});
        bool selected = i == selectedFlat;
        // Cells are brought to the stored selection without animation and only when their state
        // differs.
        if (cell->isSelected() != selected) cell->setSelected(selected, false);
    }
    visible_ = std::move(next);

    // A header is shown only if it has height and overlaps the view; addSubview puts it above the
    // cells, which makeCell inserts at the bottom.
    for (auto& section : sections_) {
        if (!section.header) continue;
        Rect rect{0, section.top, width, section.headerHeight};
        bool inView = rect.height() > 0 && rect.maxY() > top && rect.minY() < bottom;
        if (inView) {
            if (section.header->superview().get() != this) addSubview(section.header);
            section.header->setFrame(rect);
        } else if (section.header->superview().get() == this) {
            section.header->removeFromSuperview();
        }
    }
}

void TableView::contentOffsetDidChange() {
    // A pending or running load lays out the rows itself when it finishes.
    if (!needsLoad_ && !loading_) layoutRows();
}

void TableView::setFrame(const Rect& frame) {
    ScrollView::setFrame(frame);
    // Before the first load there is no geometry; the load will use the new width.
    if (needsLoad_ || loading_) return;
    setContentSize({frame.width(), contentHeight_});
    layoutRows();
}

void TableView::layoutSubviews() {
    // Layout passes are where a deferred load happens.
    if (needsLoad_) loadIfNeeded();
    else layoutRows();
}

// --- queries

bool TableView::validIndexPath(const IndexPath& ip) const {
    return ip.section >= 0 && ip.section < static_cast<int>(sections_.size()) && ip.row >= 0 &&
           ip.row < sections_[static_cast<size_t>(ip.section)].rows;
}

IndexPath TableView::indexPathOfFlat(int flat) const {
    // upper_bound finds the first section starting after the flat index, and the one before holds
    // the row. With firstRow 0, 3, 3 (section 1 empty), flat 3 goes past both sections starting at
    // 3 and lands in section 2, so empty sections are skipped.
    auto it = std::upper_bound(sections_.begin(), sections_.end(), flat,
                               [](int f, const Section& s) { return f < s.firstRow; });
    int section = static_cast<int>(it - sections_.begin()) - 1;
    // With no sections a default index path is returned.
    if (section < 0) return {};
    return IndexPath::forRow(flat - sections_[static_cast<size_t>(section)].firstRow, section);
}

int TableView::numberOfSections() {
    loadIfNeeded();
    return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
    loadIfNeeded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    return sections_[static_cast<size_t>(section)].rows;
}

Rect TableView::rectForSection(int section) {
    loadIfNeeded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return {};
    const Section& s = sections_[static_cast<size_t>(section)];
    double height = s.headerHeight;
    // From the header top to the bottom of the last row; an empty section is only as high as its
    // header.
    if (s.rows > 0) {
        size_t last = static_cast<size_t>(s.firstRow + s.rows - 1);
        height = rowTops_[last] + rowHeights_[last] - s.top;
    }
    return {0, s.top, bounds().width(), height};
}

Rect TableView::rectForHeaderInSection(int section) {
    loadIfNeeded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return {};
    const Section& s = sections_[static_cast<size_t>(section)];
    return {0, s.top, bounds().width(), s.headerHeight};
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
    loadIfNeeded();
    if (!validIndexPath(indexPath)) return {};
    size_t i = static_cast<size_t>(flatIndex(indexPath));
    return {0, rowTops_[i], bounds().width(), rowHeights_[i]};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const Point& point) {
    loadIfNeeded();
    // The last row starting at or above the point is the only candidate; the height test then
    // rejects points in a header gap below that row.
    auto it = std::upper_bound(rowTops_.begin(), rowTops_.end(), point.y);
    if (it == rowTops_.begin()) return std::nullopt;
    size_t i = static_cast<size_t>(it - rowTops_.begin()) - 1;
    // Example: row 0 at 0 with height 44 and the next section's header from 44 to 74: y 50 finds
    // row 0 but 50 is past 44, so no row.
    if (point.y >= rowTops_[i] + rowHeights_[i]) return std::nullopt;
    return indexPathOfFlat(static_cast<int>(i));
}

std::shared_ptr<TableViewCell> TableView::visibleCell(const IndexPath& indexPath) {
    loadIfNeeded();
    if (!validIndexPath(indexPath)) return nullptr;
    // Position within the window of rows in view; rows outside it have no cell.
    int i = flatIndex(indexPath) - visibleFirst_;
    if (i < 0 || i >= static_cast<int>(visible_.size())) return nullptr;
    return visible_[static_cast<size_t>(i)];
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) {
    loadIfNeeded();
    // Only the cells in view are searched.
    for (size_t i = 0; i < visible_.size(); ++i)
        if (visible_[i].get() == cell) return indexPathOfFlat(visibleFirst_ + static_cast<int>(i));
    return std::nullopt;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    loadIfNeeded();
    return visible_;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    loadIfNeeded();
    std::vector<IndexPath> out;
    out.reserve(visible_.size());
    for (size_t i = 0; i < visible_.size(); ++i) out.push_back(indexPathOfFlat(visibleFirst_ + static_cast<int>(i)));
    return out;
}

std::shared_ptr<View> TableView::headerViewForSection(int section) {
    loadIfNeeded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return nullptr;
    return sections_[static_cast<size_t>(section)].header;
}

std::shared_ptr<TableViewCell> TableView::dequeueCell(const std::string& identifier) {
    auto it = reuse_.find(identifier);
    if (it == reuse_.end() || it->second.empty()) return nullptr;
    // The most recently queued cell is handed out first; it is not added to the table here, as
    // makeCell inserts what the data source returns.
    auto cell = std::move(it->second.back());
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

size_t TableView::reuseQueueSize(const std::string& identifier) const {
    auto it = reuse_.find(identifier);
    return it == reuse_.end() ? 0 : it->second.size();
}

// --- selection

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                                     TableViewScrollPosition position) {
    loadIfNeeded();
    // An index path that does not exist leaves the selection as it is; none clears it.
    if (indexPath && !validIndexPath(*indexPath)) return;
    if (selected_) {
        // Only a cell in view is updated now; rows scrolled in later get their state from
        // layoutRows.
        if (auto old = cellForRowAtIndexPath(*selected_)) old->setSelected(false, animated);
    }
    selected_ = indexPath;
    if (!selected_) return;
    if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(true, animated);
    // Scrolls only when a position other than None is asked for.
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*selected_, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
    // Only the selected row can be deselected; any other index path does nothing.
    if (selected_ != indexPath) return;
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
    selected_.reset();
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    loadIfNeeded();
    if (!validIndexPath(indexPath)) return;
    Rect row = rectForRowAtIndexPath(indexPath);
    double height = bounds().height();
    double y = contentOffset().y;
    // None scrolls only as far as needed to show the row; the other positions put the row's top,
    // middle or bottom at the same edge or middle of the view.
    switch (position) {
        case TableViewScrollPosition::None: scrollRectToVisible(row, animated); return;
        case TableViewScrollPosition::Top: y = row.minY(); break;
        // A row from 440 to 484 in a 400-high view gives y 462 - 200 = 262, before clamping.
        case TableViewScrollPosition::Middle: y = row.midY() - height / 2; break;
        case TableViewScrollPosition::Bottom: y = row.maxY() - height; break;
    }
    // Keeps the offset within the content, so rows near either end cannot be placed past it.
    y = std::clamp(y, 0.0, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::touchesEnded(const Touch& touch) {
    auto keep = self();
    bool tap = touchIsTap();
    Point p = touch.locationInView(this);
    // The scroll view handles every touch end; a row is selected afterwards only for a tap inside
    // the table while selection is allowed.
    ScrollView::touchesEnded(touch);
    if (!tap || !allowsSelection_ || !pointInside(p)) return;
    auto indexPath = indexPathForRowAtPoint(p);
    if (!indexPath) return;
    selectRowAtIndexPath(indexPath, false, TableViewScrollPosition::None);
    // The delegate hears of it after the selection is stored, so it can read
    // indexPathForSelectedRow.
    if (auto del = delegate()) del->tableViewDidSelectRowAtIndexPath(*this, *indexPath);
}

// --- layout files

const LayoutProperties& TableView::layoutProperties() const {
    // Built once and shared by all tables; rowHeight from a file goes through setRowHeight and so
    // also marks a reload.
    static const LayoutProperties table(
        ScrollView::layoutProperties(),
        {
            layoutProperty<TableView>("style",
                                      LayoutValue::word<TableViewStyle>(
                                          {{"plain", TableViewStyle::Plain}, {"grouped", TableViewStyle::Grouped}}),
                                      &TableView::setStyle),
            layoutProperty<TableView>("rowHeight", LayoutValue::length, &TableView::setRowHeight),
            layoutProperty<TableView>("allowsSelection", LayoutValue::boolean, &TableView::setAllowsSelection),
        });
    return table;
}

const Connections& TableView::connections() const {
    // Outlets go through the setters, so connecting them also schedules a load.
    static const Connections table(ScrollView::connections(), {
                                                                  outlet("dataSource", &TableView::setDataSource),
                                                                  outlet("delegate", &TableView::setDelegate),
                                                              });
    return table;
}

}  // namespace kv::ui
