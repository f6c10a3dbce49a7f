/*
 * Once a layout has loaded this field, it gets the stretched app text field background after its
 * base setup.
 */
#include "plavet/UX/UXTextField.h"

#include "platform/ui/ClassRegistry.h"
#include "plavet/Extenders/UIImageExtender.h"

void UXTextField::awakeFromNib() {
    ZNTextField::awakeFromNib();
    setBackground(UIImageExtender::stretchableNamed("app-textfield-bg.png"));
}

KV_UI_REGISTER_CLASS(UXTextField);
