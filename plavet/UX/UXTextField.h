#pragma once

#include "plavet/UI/ZNTextField.h"

// A ZNTextField placed directly in layout files, with the system's text
// field background ("app-textfield-bg.png", stretched).
class UXTextField : public ZNTextField {
public:
    using ZNTextField::ZNTextField;
    void awakeFromNib() override;
};
