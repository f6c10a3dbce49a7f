/*
 * Holds the tick button, label and image of a check box. showChecked and taps keep the button's
 * selection and the image in step, and setRightToLeft mirrors the row once per change of
 * direction. A tap then calls the owning check box's handler through a weak link.
 */
#include "src/View/Gadgets/GTCheckBoxInner.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "src/View/Gadgets/GTCheckBox.h"

void GTCheckBoxInner::showChecked(bool checked) {
    if (btnCheck_) btnCheck_->setSelected(checked);
    if (imgImage_) imgImage_->setImage(kv::ui::Image::named(checked ? "ico-checked.png" : "ico-checkno.png"));
}

void GTCheckBoxInner::setRightToLeft(bool rightToLeft) {
    // Without this guard a repeated call with the same direction would mirror the row back.
    if (rightToLeft == rightToLeft_) return;
    rightToLeft_ = rightToLeft;
    const double width = bounds().width();
    for (const kv::ui::ViewPtr& view : {kv::ui::ViewPtr(imgImage_), kv::ui::ViewPtr(lblLabel_)}) {
        if (!view) continue;
        auto frame = view->frame();
        // Mirrors around the view's own width: at width 300 a frame from x 10 to 30 moves to x
        // 270.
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
    // The handler runs after the new state is shown, so Checked already reads the new value.
    if (auto box = CheckBox())
        if (box->OnCheckedChanged()) box->OnCheckedChanged()(box);
}

const kv::ui::Connections& GTCheckBoxInner::connections() const {
    static const kv::ui::Connections table(
        ZNView::connections(), {
                                   kv::ui::outlet("btnCheck", &GTCheckBoxInner::btnCheck_),
                                   kv::ui::outlet("lblLabel", &GTCheckBoxInner::lblLabel_),
                                   kv::ui::outlet("imgImage", &GTCheckBoxInner::imgImage_),
                                   kv::ui::action("btnButton_Clicked:", &GTCheckBoxInner::btnButton_Clicked),
                               });
    return table;
}

KV_UI_REGISTER_CLASS(GTCheckBoxInner);
