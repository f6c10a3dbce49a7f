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

    bool setOutlet(const std::string& name, const kv::ObjectPtr& object) override {
        if (name == "btnMinDate") return assignOutlet(btnMinDate, object);
        if (name == "btnMaxDate") return assignOutlet(btnMaxDate, object);
        return VWFormView::setOutlet(name, object);
    }
};
