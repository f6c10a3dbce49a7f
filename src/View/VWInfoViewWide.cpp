#include "src/View/VWInfoViewWide.h"

#include "src/View/VWInfoViewDirection.h"

bool VWInfoViewWide::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "lblValue") return assignOutlet(lblValue_, object);
    return kv::ui::TableViewCell::setOutlet(name, object);
}

void VWInfoViewWide::awakeFromNib() {
    kv::ui::TableViewCell::awakeFromNib();
    VWInfoViewDirection::apply(*this);
}

void VWInfoViewWide::prepareForReuse() {
    kv::ui::TableViewCell::prepareForReuse();
    if (lblValue_) lblValue_->setText("");
}
