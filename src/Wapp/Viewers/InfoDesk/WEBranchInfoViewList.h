#pragma once

#include "src/Core/ObjectModel/OMBranchInfo.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEDeletableListPage.h"

class WEBranchInfoListViewController;

// The branches: all stored ones, or the result of a search.
class WEBranchInfoViewList : public VWListViewOf<WEBranchInfoListViewController, WEDeletableListPageOf<OMBranchInfo>> {
public:
    void onViewWillAppear(bool animated) override;
    // Refresh and search, unless the list shows a search result.
    void customize() override;
    // The title of a result; no footer buttons.
    void setInFindResultMode();

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& table, const kv::ui::IndexPath& path) override;

protected:
    void removeEntity(const OMBranchInfoPtr& branch) override;
    Entities storedEntities() const override;

private:
    bool inSearchResultMode() const;
};
