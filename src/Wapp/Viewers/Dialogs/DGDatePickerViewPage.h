#pragma once

#include <memory>
#include <string>

#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "src/View/VWPageOf.h"

class DGDatePickerViewController;

// The date picker's page: year, month and day wheels of the Persian
// calendar. The day wheel never stays past the last day of the chosen month
// in the chosen year.
class DGDatePickerViewPage : public VWFormViewOf<DGDatePickerViewController>,
                             public kv::ui::PickerViewDataSource,
                             public kv::ui::PickerViewDelegate {
public:
    std::shared_ptr<kv::ui::PickerView> pcvDate;

    int numberOfComponentsInPickerView(kv::ui::PickerView& pickerView) override;
    int pickerViewNumberOfRowsInComponent(kv::ui::PickerView& pickerView, int component) override;
    std::shared_ptr<kv::ui::View> pickerViewViewForRow(kv::ui::PickerView& pickerView, int row, int component,
                                                       const std::shared_ptr<kv::ui::View>& reusingView) override;
    void pickerViewDidSelectRow(kv::ui::PickerView& pickerView, int row, int component) override;
    double pickerViewRowHeightForComponent(kv::ui::PickerView& pickerView, int component) override { return 45; }

    const kv::ui::Connections& connections() const override;
};
