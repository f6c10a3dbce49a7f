#pragma once

#include <memory>

#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/Gadgets/GTDatePicker.h"
#include "src/View/VWPageOf.h"

class DGFilterViewController;

// The form of the two list filters: a date range, an amount range and a
// deposit (the layout names it "btnTarget" or "btnSource").
class DGFilterViewPage : public VWFormViewOf<DGFilterViewController> {
public:
    std::shared_ptr<GTDatePicker> btnMinDate;
    std::shared_ptr<GTDatePicker> btnMaxDate;
    std::shared_ptr<GTAmountCurrency> txtMinAmount;
    std::shared_ptr<GTAmountCurrency> txtMaxAmount;
    std::shared_ptr<GTChooser> btnDeposit;

    // Taps on the two dates and the deposit: the screen opens the date picker or the chooser.
    void btnMinDate_Clicked(const kv::ObjectPtr& sender);
    void btnMaxDate_Clicked(const kv::ObjectPtr& sender);
    void btnDeposit_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;
};

class DGFilterIEViewPage : public DGFilterViewPage {
public:
    const std::shared_ptr<GTChooser>& btnTarget() const { return btnDeposit; }
};

class DGFilterSOViewPage : public DGFilterViewPage {
public:
    const std::shared_ptr<GTChooser>& btnSource() const { return btnDeposit; }
};
