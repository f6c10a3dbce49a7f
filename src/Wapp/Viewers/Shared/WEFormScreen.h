#pragma once

#include <string>

#include "src/View/VWFormViewController.h"

// What the one-page forms share: the page is an object of its layout (object
// 0 unless the layout holds several pages), its screen is this one, it is
// previewed and sent ctor; the header shows the form's title on each
// appearance; any header button pops.
class WEFormScreen : public VWFormViewController {
public:
    WEFormScreen(std::string layoutName, std::string headerKey, size_t pageObject = 0)
        : layoutName_(std::move(layoutName)), headerKey_(std::move(headerKey)), pageObject_(pageObject) {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

protected:
    void setLayoutName(std::string name) { layoutName_ = std::move(name); }
    void setHeaderKey(std::string key) { headerKey_ = std::move(key); }

private:
    std::string layoutName_;
    std::string headerKey_;
    size_t pageObject_;
};
