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

    const kv::ui::Connections& connections() const override;
};
