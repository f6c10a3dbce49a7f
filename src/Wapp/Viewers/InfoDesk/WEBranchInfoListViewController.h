#pragma once

#include "src/Wapp/Viewers/Shared/WEListScreen.h"

class WEBranchInfoFindViewController;
class WEBranchInfoViewList;

// The branch list: refresh from the server, and a search, local or by the
// server, whose result the list then shows until it is closed.
class WEBranchInfoListViewController : public WEListScreen {
public:
    bool InSearchResultMode() const { return inSearchResultMode_; }
    void setInSearchResultMode(bool mode) { inSearchResultMode_ = mode; }

    void viewDidLoad() override;
    void onFooterItemClicked(unsigned tag) override;
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    // The finder's closing: the search it asks for.
    void searchWith(const WEBranchInfoFindViewController& finder);

private:
    bool inSearchResultMode_ = false;
    std::shared_ptr<WEBranchInfoViewList> list_;
};
