#pragma once

#include <memory>
#include <string>

#include "src/View/VWFormViewController.h"

class DGHelperViewPage;

// The help screen on the form framework: one help page under the screen's
// header, loaded again each time the screen appears. It is presented
// modally, and any header button dismisses it. The help buttons open
// WAHelperViewController; nothing opens this one.
class DGHelperViewController : public VWFormViewController {
public:
    explicit DGHelperViewController(std::string pageName);

    const std::string& PageName() const { return pageName_; }
    std::shared_ptr<DGHelperViewPage> Page() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

private:
    std::string pageName_;
};
