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
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEDeletableListPage.h"
#include "src/Wapp/Viewers/Shared/WEListScreen.h"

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

// The kind of plan a repository stores.
template <class Repository>
using WEPlanOf = typename decltype(Repository::Current()->getById(0))::element_type;

template <class Repository>
class WEPlanListViewController;

template <class Repository>
class WEPlanViewList
    : public VWListViewOf<WEPlanListViewController<Repository>, WEDeletableListPageOf<WEPlanOf<Repository>>> {
public:
    static const WEPlanKind& Kind();

    void onViewWillAppear(bool animated) override;
    void customize() override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& table, const kv::ui::IndexPath& path) override;

protected:
    void removeEntity(const std::shared_ptr<WEPlanOf<Repository>>& plan) override {
        Repository::Current()->remove(plan);
    }
    typename WEPlanViewList::Entities storedEntities() const override { return Repository::Current()->toTypedArray(); }
};

template <class Repository>
class WEPlanListViewController : public WEListScreen {
public:
    void viewDidLoad() override;
    // Any footer button refreshes.
    void onFooterItemClicked(unsigned tag) override;
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

private:
    std::shared_ptr<WEPlanViewList<Repository>> list_;
};

class WEInterestPlanViewList : public WEPlanViewList<OMInterestPlanRepository> {};
class WELoanPlanViewList : public WEPlanViewList<OMLoanPlanRepository> {};
class WEInterestPlanListViewController : public WEPlanListViewController<OMInterestPlanRepository> {};
class WELoanPlanListViewController : public WEPlanListViewController<OMLoanPlanRepository> {};
