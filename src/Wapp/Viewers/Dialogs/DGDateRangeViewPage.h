#pragma once

#include <memory>
#include <string>

#include "src/View/Gadgets/GTDatePicker.h"
#include "src/View/VWPageOf.h"

class DGDateRangeViewController;

// The date range dialog's page: the "from" and "to" date buttons.
class DGDateRangeViewPage : public VWFormViewOf<DGDateRangeViewController> {
public:
    std::shared_ptr<GTDatePicker> btnMinDate;
    std::shared_ptr<GTDatePicker> btnMaxDate;

    // Taps on the two dates: the screen opens the date picker for that day.
    void btnMinDate_Clicked(const kv::ObjectPtr& sender);
    void btnMaxDate_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;
};
