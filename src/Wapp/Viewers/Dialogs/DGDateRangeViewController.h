#pragma once

#include <optional>

#include "platform/foundation/Date.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewPage.h"

class GTDatePicker;

// Picks a "from" and a "to" day of the Persian calendar, each in the date
// picker, and on "Done" pops itself and hands back {"MinDate", "MaxDate"} as
// "%4d%.2d%.2d" texts. Both days are needed, the first not after the last.
class DGDateRangeViewController : public VWFormViewControllerOf<DGDateRangeViewPage> {
public:
    const std::optional<kv::Date>& MinDate() const { return minDate_; }
    void setMinDate(std::optional<kv::Date> date) { minDate_ = date; }
    const std::optional<kv::Date>& MaxDate() const { return maxDate_; }
    void setMaxDate(std::optional<kv::Date> date) { maxDate_ = date; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    // Opens the date picker for the first (max false) or the last day.
    void openDatePicker(bool max);

private:
    void pickDate(const std::shared_ptr<GTDatePicker>& button,
                  std::optional<kv::Date> DGDateRangeViewController::*bound);

    std::optional<kv::Date> minDate_;
    std::optional<kv::Date> maxDate_;
};
