#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/Core/ObjectModel/OMPaymentProfile.h"
#include "src/Core/ObjectModel/OMPaymentService.h"

class WVPaymentsViewPage;
class WVElementViewCell;

// The data source and delegate of the service payments' table for one
// level: one section, a row per item. Subclasses make the cells.
class WVBaseAdapter : public kv::Object, public kv::ui::TableViewDataSource, public kv::ui::TableViewDelegate {
public:
    explicit WVBaseAdapter(std::vector<OMEntityPtr> items) : items_(std::move(items)) {}
    const std::vector<OMEntityPtr>& DataSource() const { return items_; }
    std::shared_ptr<WVPaymentsViewPage> ViewPage() const { return page_.lock(); }
    void setViewPage(const std::shared_ptr<WVPaymentsViewPage>& page) { page_ = page; }

    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    // Every level makes its own cells.
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;

protected:
    std::vector<OMEntityPtr> items_;
    std::weak_ptr<WVPaymentsViewPage> page_;
};

// Group and profile rows: a title button in the interface language; the
// button opens the item and remembers it for back, a tap elsewhere on the
// row opens it without remembering.
class WVTitleAdapter : public WVBaseAdapter {
public:
    using WVBaseAdapter::WVBaseAdapter;
    static constexpr double kRowHeight = 50;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;
    // The name shown: English in the English interface, else Persian.
    static std::string nameOf(const OMEntityPtr& item);

protected:
    virtual void open(const OMEntityPtr& item, bool remember);
};

class WVPaymentServiceAdapter : public WVTitleAdapter {
public:
    using WVTitleAdapter::WVTitleAdapter;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
};

class WVPaymentProfileAdapter : public WVTitleAdapter {
public:
    using WVTitleAdapter::WVTitleAdapter;
};

// A profile's form: a value row per element (or the one fixed-amount row),
// the card row and the pay row. Its cells are made once, when the form is
// shown, so each element keeps its own field (and validators) however the
// table scrolls.
class WVPaymentElementAdapter : public WVBaseAdapter {
public:
    static constexpr double kValueRowHeight = 44;
    static constexpr double kCardRowHeight = 50;
    static constexpr double kPayRowHeight = 46;

    WVPaymentElementAdapter(std::vector<OMEntityPtr> elements, OMPaymentProfilePtr profile);
    const OMPaymentProfilePtr& PaymentProfile() const { return profile_; }
    // Makes the rows' cells and adds their validators to the screen, in row order.
    void buildRows(const std::shared_ptr<WVPaymentsViewPage>& page);
    const std::vector<std::shared_ptr<WVElementViewCell>>& Rows() const { return rows_; }
    // The value rows (none for a fixed amount).
    std::vector<std::shared_ptr<WVElementViewCell>> valueRows() const;

    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

private:
    OMPaymentProfilePtr profile_;
    std::vector<std::shared_ptr<WVElementViewCell>> rows_;
};
