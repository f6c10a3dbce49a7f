#pragma once

// The twin plan lists of the information desk (deposit interest plans and
// loan plans): the stored plans, a refresh that replaces the whole table,
// a plan's details, and deleting a plan from the local table. The twins
// differ only in what WEPlanKind lists.
#include <string>

#include "src/Core/ObjectModel/OMInterestPlanRepository.h"
#include "src/Core/ObjectModel/OMLoanPlanRepository.h"
#include "src/Core/ObjectModel/OMPlan.h"
#include "src/View/VWInfoViewValueProvider.h"
#include "src/Wapp/Viewers/Shared/WEDeletableListPage.h"
#include "src/Wapp/Viewers/Shared/WEListScreen.h"
#include "src/Wapp/Viewers/Shared/WERows.h"

struct WEPlanKind {
    const char* pageClass;
    const char* titleKey;
    const char* icon;
    const char* labelAKey;
    const char* labelBKey;
    const char* rowFile;
    const char* itemTitleKey;
    bool interest;  // label A from the currency and a value provider for the details; else the code
};

// A plan's rate with "%" in the interest-plan details.
class WEInterestPlanViewPageValueProvider : public VWInfoViewValueProviderOf<OMPlan> {
public:
    std::string valueOf(const std::shared_ptr<OMPlan>& plan, const VWInfoViewItem& item) override;
};

template <class Repository>
class WEPlanViewList : public WEDeletableListPage {
public:
    static const WEPlanKind& Kind();

    void onViewWillAppear(bool animated) override;
    void customize() override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& table, const kv::ui::IndexPath& path) override;

protected:
    OMEntityPtr entityById(int32_t id) const override { return Repository::Current()->getById(id); }
    void removeEntity(const OMEntityPtr& entity) override;
    kv::Array storedRows() const override { return WERowsOf(Repository::Current()->toArray()); }
};

template <class Repository>
class WEPlanListViewController : public WEListScreen {
public:
    void viewDidLoad() override;
    // Any footer button refreshes.
    void onFooterItemClicked(unsigned tag) override;
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;
};

class WEInterestPlanViewList : public WEPlanViewList<OMInterestPlanRepository> {};
class WELoanPlanViewList : public WEPlanViewList<OMLoanPlanRepository> {};
class WEInterestPlanListViewController : public WEPlanListViewController<OMInterestPlanRepository> {};
class WELoanPlanListViewController : public WEPlanListViewController<OMLoanPlanRepository> {};
