#include "src/View/VWInfoViewWide.h"

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& VWInfoViewWide::connections() const {
    static const kv::ui::Connections table(kv::ui::TableViewCell::connections(),
                                           {
                                               kv::ui::outlet("lblValue", &VWInfoViewWide::lblValue_),
                                           });
    return table;
}

void VWInfoViewWide::awakeFromNib() {
    kv::ui::TableViewCell::awakeFromNib();
    mirror_.noteDrawnWidth(*this);
}

void VWInfoViewWide::didMoveToWindow() {
    kv::ui::TableViewCell::didMoveToWindow();
    mirror_.follow(*this);
}

void VWInfoViewWide::prepareForReuse() {
    kv::ui::TableViewCell::prepareForReuse();
    if (lblValue_) lblValue_->setText("");
}

KV_UI_REGISTER_CLASS(VWInfoViewWide);
