#pragma once

#include <string>

#include "src/View/VWFormViewController.h"

// The branch finder: closes itself and hands the keyword to the list.
class WEBranchInfoFindViewController : public VWFormViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

    std::string Keyword() const;
    void setKeyword(const std::string& keyword);
    bool LocalSearchOnly() const;
};
