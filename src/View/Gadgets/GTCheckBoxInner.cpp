#include "src/View/Gadgets/GTCheckBoxInner.h"

#include "platform/ui/Image.h"
#include "src/View/Gadgets/GTCheckBox.h"

void GTCheckBoxInner::showChecked(bool checked) {
    if (btnCheck_) btnCheck_->setSelected(checked);
    if (imgImage_) imgImage_->setImage(kv::ui::Image::named(checked ? "ico-checked.png" : "ico-checkno.png"));
}

void GTCheckBoxInner::setRightToLeft(bool rightToLeft) {
    if (rightToLeft == rightToLeft_) return;
    rightToLeft_ = rightToLeft;
    const double width = bounds().width();
    for (const kv::ui::ViewPtr& view : {kv::ui::ViewPtr(imgImage_), kv::ui::ViewPtr(lblLabel_)}) {
        if (!view) continue;
        auto frame = view->frame();
        frame.origin.x = width - frame.maxX();
        view->setFrame(frame);
    }
    if (lblLabel_)
        lblLabel_->setTextAlignment(rightToLeft ? kv::ui::TextAlignment::Right : kv::ui::TextAlignment::Left);
}

void GTCheckBoxInner::btnButton_Clicked(const kv::ObjectPtr& sender) {
    auto button = std::dynamic_pointer_cast<kv::ui::Button>(sender);
    if (!button) return;
    button->setSelected(!button->isSelected());
    if (imgImage_)
        imgImage_->setImage(kv::ui::Image::named(button->isSelected() ? "ico-checked.png" : "ico-checkno.png"));
    if (auto box = CheckBox())
        if (box->OnCheckedChanged()) box->OnCheckedChanged()(box);
}

bool GTCheckBoxInner::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "btnCheck") return assignOutlet(btnCheck_, object);
    if (name == "lblLabel") return assignOutlet(lblLabel_, object);
    if (name == "imgImage") return assignOutlet(imgImage_, object);
    return ZNView::setOutlet(name, object);
}

kv::ui::Connectable::Action GTCheckBoxInner::actionForName(const std::string& name) {
    if (name == "btnButton_Clicked:") return bindAction(this, &GTCheckBoxInner::btnButton_Clicked);
    return ZNView::actionForName(name);
}
