/*
 * Declares the first-load page, which is both the data source and the delegate of its table and
 * has a fixed row count. The controller drives it: drawing a row asks the controller whether that
 * row's list is empty, and each row is later marked with the success or failure setter. The cancel
 * button reports back through btnCancel_Clicked.
 */
#pragma once

#include <array>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewPageTableCell.h"

class WAWaitOnViewController;

// The first-load page: one row per list fetched after sign-in (deposits,
// cards, loans, payment services) and the cancel button.
class WAWaitOnViewPage : public VWFormViewOf<WAWaitOnViewController>,
                         public kv::ui::TableViewDataSource,
                         public kv::ui::TableViewDelegate {
public:
    // Sets both the row count the table reports and the size of the caption key table.
    static constexpr int kRows = 4;

    std::shared_ptr<kv::ui::TableView> MyTable;
    std::shared_ptr<kv::ui::Button> btnCancel;

    void onInit() override;
    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override { return kRows; }
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;

    // Null when the table outlet is not wired.
    std::shared_ptr<WAWaitOnViewPageTableCell> getTableCellForRow(int row);
    void setSuccessStatusForIndex(int row);
    void setFailureStatusForIndex(int row);
    void btnCancel_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;
};
