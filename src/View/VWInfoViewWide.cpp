#include "src/View/VWInfoViewWide.h"

#include "platform/ui/ClassRegistry.h"
#include "src/View/VWInfoViewDirection.h"

const kv::ui::Connections& VWInfoViewWide::connections() const {
    static const kv::ui::Connections table(kv::ui::TableViewCell::connections(),
                                           {
                                               kv::ui::outlet("lblValue", &VWInfoViewWide::lblValue_),
                                           });
    return table;
}

void VWInfoViewWide::awakeFromNib() {
    kv::ui::TableViewCell::awakeFromNib();
    VWInfoViewDirection::apply(*this);
}

void VWInfoViewWide::prepareForReuse() {
    kv::ui::TableViewCell::prepareForReuse();
    if (lblValue_) lblValue_->setText("");
}

KV_UI_REGISTER_CLASS(VWInfoViewWide);
