#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "plavet/UI/ZNView.h"

class GTCheckBox;

// The content of a check box: the first object of the layout "GTCheckBox".
// Its tick button's tap flips the tick and tells the check box.
class GTCheckBoxInner : public ZNView {
public:
    const std::shared_ptr<kv::ui::Button>& btnCheck() const { return btnCheck_; }
    const std::shared_ptr<kv::ui::Label>& lblLabel() const { return lblLabel_; }
    const std::shared_ptr<kv::ui::ImageView>& imgImage() const { return imgImage_; }
    // Held weakly: the check box owns this view.
    std::shared_ptr<GTCheckBox> CheckBox() const { return checkBox_.lock(); }
    void setCheckBox(const std::shared_ptr<GTCheckBox>& checkBox) { checkBox_ = checkBox; }

    // Shows the tick image matching the state.
    void showChecked(bool checked);
    // Right to left: the tick sits right of the label, which aligns right;
    // the layout draws the left-to-right row and this mirrors it.
    void setRightToLeft(bool rightToLeft);
    // The tapped button's selection flips, the image follows, then the
    // check box's OnCheckedChanged runs.
    void btnButton_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

private:
    std::shared_ptr<kv::ui::Button> btnCheck_;
    std::shared_ptr<kv::ui::Label> lblLabel_;
    std::shared_ptr<kv::ui::ImageView> imgImage_;
    std::weak_ptr<GTCheckBox> checkBox_;
    bool rightToLeft_ = false;
};
