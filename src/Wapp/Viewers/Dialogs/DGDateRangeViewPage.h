#pragma once

#include <memory>
#include <string>

#include "src/View/Gadgets/GTDatePicker.h"
#include "src/View/VWFormView.h"

// The date range dialog's page: the "from" and "to" date buttons.
class DGDateRangeViewPage : public VWFormView {
public:
    std::shared_ptr<GTDatePicker> btnMinDate;
    std::shared_ptr<GTDatePicker> btnMaxDate;

    const kv::ui::Connections& connections() const override;
};
