#pragma once

#include <string>

#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewPage.h"

// Renames a deposit, card or loan: shows its name, and on "Done" pops itself
// and hands the typed text back, whatever it is (the empty text included);
// the opener decides what to do with it.
class DGNameEditViewController : public VWFormViewControllerOf<DGNameEditViewPage> {
public:
    explicit DGNameEditViewController(std::string name);

    const std::string& Name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

private:
    std::string name_;
};
