#pragma once

#include <memory>
#include <string>

#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Dialogs/DGHelperViewPage.h"

// The help screen on the form framework: one help page under the screen's
// header, loaded again each time the screen appears. It is presented
// modally, and any header button dismisses it. The help buttons open
// WAHelperViewController; nothing opens this one.
class DGHelperViewController : public VWFormViewControllerOf<DGHelperViewPage> {
public:
    explicit DGHelperViewController(std::string pageName);

    const std::string& PageName() const { return pageName_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

private:
    std::string pageName_;
};
