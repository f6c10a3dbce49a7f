#pragma once

#include <string>

#include "src/View/VWFormViewController.h"

class DGNameEditViewPage;

// Renames a deposit, card or loan: shows its name, and on "Done" pops itself
// and hands the typed text back, whatever it is (the empty text included);
// the opener decides what to do with it.
class DGNameEditViewController : public VWFormViewController {
public:
    explicit DGNameEditViewController(std::string name);

    const std::string& Name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::shared_ptr<DGNameEditViewPage> Page() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

private:
    std::string name_;
};
