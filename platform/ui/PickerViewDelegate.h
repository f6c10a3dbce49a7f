#pragma once

#include <memory>
#include <string>

namespace kv::ui {

class PickerView;
class View;

// What a picker's rows look like, and what the user picked. Every operation
// is optional.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    // The row's view; `reusingView` is a view this picker showed before and
    // no longer shows (none when there is none). None: a label with the row's title.
    virtual std::shared_ptr<View> pickerViewViewForRow(PickerView& pickerView, int row, int component,
                                                       const std::shared_ptr<View>& reusingView) {
        return nullptr;
    }
    virtual std::string pickerViewTitleForRow(PickerView& pickerView, int row, int component) { return ""; }
    // The user turned a wheel to the row (selectRow from code tells nothing).
    virtual void pickerViewDidSelectRow(PickerView& pickerView, int row, int component) {}
    // Negative answers (the defaults): the wheels share the width equally; rows are kDefaultRowHeight.
    virtual double pickerViewWidthForComponent(PickerView& pickerView, int component) { return -1; }
    virtual double pickerViewRowHeightForComponent(PickerView& pickerView, int component) { return -1; }
};

}  // namespace kv::ui
