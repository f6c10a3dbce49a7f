#pragma once

#include <string>

#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEFormScreen.h"

class WEBranchInfoFindView;

// The branch finder: closes itself and hands the keyword to the list.
class WEBranchInfoFindViewController : public VWFormViewControllerOf<WEBranchInfoFindView, WEFormScreen> {
public:
    WEBranchInfoFindViewController() : VWFormViewControllerOf("WEBranchInfoFindViewPage", "HT.BranchFinder") {}

    std::string Keyword() const;
    void setKeyword(const std::string& keyword);
    bool LocalSearchOnly() const;
};
