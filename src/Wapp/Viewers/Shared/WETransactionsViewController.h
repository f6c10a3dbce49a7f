#pragma once

#include <memory>

#include "src/View/VWPanoViewController.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewList.h"

// The transfer history: one page, the transfers confirmed on this phone
// grouped by type. Nothing is fetched.
class WETransactionsViewController : public VWPanoViewController {
public:
    const std::shared_ptr<WETransactionsViewList>& ViewPage() const { return viewPage_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    void onFooterItemClicked(unsigned tag) override;

protected:
    virtual std::string listClassName() const { return "WETransactionsViewList"; }
    // The list's rows: every stored transaction.
    virtual kv::Array listRows() const;
    virtual bool hasHelp() const { return true; }

private:
    std::shared_ptr<WETransactionsViewList> viewPage_;
};
