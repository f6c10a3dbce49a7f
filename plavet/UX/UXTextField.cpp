#include "plavet/UX/UXTextField.h"

#include "plavet/Extenders/UIImageExtender.h"

void UXTextField::awakeFromNib() {
    ZNTextField::awakeFromNib();
    setBackground(UIImageExtender::stretchableNamed("app-textfield-bg.png"));
}
