#pragma once

#include <string>

#include "src/Wapp/Viewers/Shared/WEFormScreen.h"

// The branch finder: closes itself and hands the keyword to the list.
class WEBranchInfoFindViewController : public WEFormScreen {
public:
    WEBranchInfoFindViewController() : WEFormScreen("WEBranchInfoFindViewPage", "HT.BranchFinder") {}

    std::string Keyword() const;
    void setKeyword(const std::string& keyword);
    bool LocalSearchOnly() const;
};
