/*
 * Holds what the list pages share: one section whose row count is the rows' known size,
 * fixed-height rows, no cells of their own, and setup of the button and long press. It also takes
 * rows and stretches the views that hold the table.
 */
#include "src/View/VWListPage.h"

#include <initializer_list>
#include <vector>

#include "src/View/VWViewCell.h"

int VWListPage::tableViewNumberOfRowsInSection(kv::ui::TableView&, int) {
    // For rows read on demand, this is the length known now, which grows once learnLength has run.
    return static_cast<int>(state_.dataSource.size());
}

std::shared_ptr<kv::ui::TableViewCell> VWListPage::tableViewCellForRowAtIndexPath(kv::ui::TableView&,
                                                                                  const kv::ui::IndexPath&) {
    return nullptr;
}

double VWListPage::tableViewHeightForRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath&) {
    return VWViewCell::getRowHeight();
}

void VWListPage::finishSetUp() {
    state_.decorate();
    // The long press is added only when the table outlet is bound.
    if (state_.table) VWListClasses::addLongPress(*state_.table, this, &VWListPage::onListItemLongPressed);
}

void VWListPage::takeRows(VWListRows rows) {
    // A statement's rows are thousands of shared handles: taken, not copied.
    state_.dataSource = std::move(rows);
    // With rows present, this leaves the label alone. learnLengthLater posts the counting only for
    // rows that learn their length later.
    state_.showNoDataWhenEmpty();
    state_.learnLengthLater();
}

void VWListPage::fitContentToHeight(double height) {
    // Collects the table and each superview above it, up to but not including this page.
    std::vector<kv::ui::ViewPtr> holders;
    for (kv::ui::ViewPtr view = state_.table; view && view.get() != this; view = view->superview())
        holders.push_back(view);
    // Nothing moves unless the chain reaches a direct subview of this page. An unbound table, or
    // one outside the page, leaves every frame as it is.
    if (holders.empty() || holders.back()->superview().get() != this) return;
    // Example: a page 500 tall whose outermost holder ends at y 420 gives delta 80. Every holder
    // grows by 80 and the status views move down 40, keeping them mid-table. A negative delta
    // shrinks them instead.
    const double delta = height - holders.back()->frame().maxY();
    if (delta == 0) return;
    for (auto& view : holders) {
        auto frame = view->frame();
        frame.size.height += delta;
        view->setFrame(frame);
    }
    for (const kv::ui::ViewPtr& view :
         std::initializer_list<kv::ui::ViewPtr>{state_.label, state_.button, state_.indicator}) {
        if (!view) continue;
        auto frame = view->frame();
        frame.origin.y += delta / 2;
        view->setFrame(frame);
    }
}
