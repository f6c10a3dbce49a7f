#include "src/View/VWInfoViewCell.h"

#include "src/View/VWInfoViewDirection.h"

bool VWInfoViewCell::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "lblTitle") return assignOutlet(lblTitle_, object);
    if (name == "lblValue") return assignOutlet(lblValue_, object);
    if (name == "imgImage") return assignOutlet(imgImage_, object);
    return kv::ui::TableViewCell::setOutlet(name, object);
}

void VWInfoViewCell::awakeFromNib() {
    kv::ui::TableViewCell::awakeFromNib();
    freshBackground_ = backgroundColor();
    if (lblTitle_) freshTitleColor_ = lblTitle_->textColor();
    VWInfoViewDirection::apply(*this);
}

void VWInfoViewCell::prepareForReuse() {
    kv::ui::TableViewCell::prepareForReuse();
    setBackgroundColor(freshBackground_);
    if (lblTitle_) {
        lblTitle_->setText("");
        lblTitle_->setTextColor(freshTitleColor_);
    }
    if (lblValue_) lblValue_->setText("");
    if (imgImage_) imgImage_->setImage(nullptr);
}
