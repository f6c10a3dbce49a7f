/*
 * Makes a bare action sheet bound to the given delegate.
 */
#include "plavet/Extenders/UIActionSheetExtender.h"

std::shared_ptr<kv::ui::ActionSheet> UIActionSheetExtender::initWithDelegate(
    const std::shared_ptr<kv::ui::ActionSheetDelegate>& delegate) {
    return std::make_shared<kv::ui::ActionSheet>(delegate);
}
