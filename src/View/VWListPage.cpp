#include "src/View/VWListPage.h"

#include "src/View/VWViewCell.h"

int VWListPage::tableViewNumberOfRowsInSection(kv::ui::TableView&, int) {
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
    if (state_.table) VWListClasses::addLongPress(*state_.table, this, &VWListPage::onListItemLongPressed);
}

void VWListPage::takeRows(const kv::Array& rows) {
    state_.dataSource = rows;
    state_.showNoDataWhenEmpty();
}
