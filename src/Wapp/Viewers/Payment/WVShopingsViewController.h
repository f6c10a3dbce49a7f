#pragma once

#include <memory>

#include "src/Wapp/Viewers/Shared/WETransactionsViewController.h"

// The payment history: one page, the bill, loan and service payments made
// on this phone. The transfer history's screen over another list, without
// the help button.
class WVShopingsViewController : public WETransactionsViewController {
protected:
    std::string listClassName() const override { return "WVShopingViewList"; }
    kv::Array listRows() const override;
    bool hasHelp() const override { return false; }
};
