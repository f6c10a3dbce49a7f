#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMPaymentProfile.h"
#include "src/Core/ObjectModel/OMPaymentService.h"

class WVPaymentsViewPage;
class WVElementViewCell;

// A level of the catalogue: the groups under a group (the root groups when
// the group is none), or a group's profiles.
struct WVPaymentLevel {
    OMPaymentServicePtr group;
    bool profiles = false;
};

// The data source and delegate of the service payments' table for one
// level: one section. Subclasses hold the rows and make the cells.
class WVBaseAdapter : public kv::Object, public kv::ui::TableViewDataSource, public kv::ui::TableViewDelegate {
public:
    std::shared_ptr<WVPaymentsViewPage> ViewPage() const { return page_.lock(); }
    void setViewPage(const std::shared_ptr<WVPaymentsViewPage>& page) { page_ = page; }

    // Every level makes its own cells.
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;

protected:
    std::weak_ptr<WVPaymentsViewPage> page_;
};

// Group and profile rows, a row per node of the level: a title button in
// the interface language; the button opens the node and remembers the level
// for back, a tap elsewhere on the row opens it without remembering.
class WVTitleAdapter : public WVBaseAdapter {
public:
    static constexpr double kRowHeight = 50;
    explicit WVTitleAdapter(WVPaymentLevel level) : level_(std::move(level)) {}
    // The level the rows belong to.
    const WVPaymentLevel& Level() const { return level_; }

    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;
    // The name shown: English in the English interface, else Persian.
    static std::string nameOf(const OMPaymentNodePtr& node);
    // Shows what the row's node holds; with remember, back comes to this level again.
    void open(size_t row, bool remember);

protected:
    virtual size_t count() const = 0;
    virtual OMPaymentNodePtr nodeAt(size_t row) const = 0;
    // Shows what the row's node holds on the page.
    virtual void select(WVPaymentsViewPage& page, size_t row) = 0;

private:
    WVPaymentLevel level_;
};

// The groups under a group, or the root groups.
class WVPaymentServiceAdapter : public WVTitleAdapter {
public:
    WVPaymentServiceAdapter(std::vector<OMPaymentServicePtr> groups, OMPaymentServicePtr parent);
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;

protected:
    size_t count() const override { return groups_.size(); }
    OMPaymentNodePtr nodeAt(size_t row) const override { return groups_.at(row); }
    void select(WVPaymentsViewPage& page, size_t row) override;

private:
    std::vector<OMPaymentServicePtr> groups_;
};

// A group's profiles.
class WVPaymentProfileAdapter : public WVTitleAdapter {
public:
    WVPaymentProfileAdapter(std::vector<OMPaymentProfilePtr> profiles, OMPaymentServicePtr group);

protected:
    size_t count() const override { return profiles_.size(); }
    OMPaymentNodePtr nodeAt(size_t row) const override { return profiles_.at(row); }
    void select(WVPaymentsViewPage& page, size_t row) override;

private:
    std::vector<OMPaymentProfilePtr> profiles_;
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

    WVPaymentElementAdapter(std::vector<OMPaymentElementPtr> elements, OMPaymentProfilePtr profile);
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
    std::vector<OMPaymentElementPtr> elements_;
    OMPaymentProfilePtr profile_;
    std::vector<std::shared_ptr<WVElementViewCell>> rows_;
};
