#pragma once

#include <string>

#include "src/View/VWFormViewController.h"

// What the information desk's one-page forms share: the page is object 0 of
// its layout, its screen is this one, it is previewed and sent ctor; the
// header shows the form's title on each appearance; any header button pops.
class WEFormScreen : public VWFormViewController {
public:
    WEFormScreen(std::string layoutName, std::string headerKey)
        : layoutName_(std::move(layoutName)), headerKey_(std::move(headerKey)) {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

protected:
    void setLayoutName(std::string name) { layoutName_ = std::move(name); }
    void setHeaderKey(std::string key) { headerKey_ = std::move(key); }

private:
    std::string layoutName_;
    std::string headerKey_;
};
