/*
 * Builds a labelled tick box from the layout "GTCheckBox" when a screen's layout wakes it. It
 * keeps the layout's first object as its inner view and links that view back, so taps reach
 * OnCheckedChanged. The accessors read or write through the inner view and do nothing without it.
 */
#include "src/View/Gadgets/GTCheckBox.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "src/View/Gadgets/GTGadgetLayout.h"

void GTCheckBox::awakeFromNib() {
    ZNView::awakeFromNib();
    if (inner_) return;  // already loaded
    // Loaded without an owner, unlike the other gadgets, so the content comes back as the first
    // top-level object.
    auto loaded = kv::ui::LayoutLoader::loadNamed("GTCheckBox");
    if (!loaded.ok()) {
        kv::logError("GTCheckBox: " + loaded.error);
        return;
    }
    inner_ = loaded.objectAt<GTCheckBoxInner>(0);
    if (!inner_) return;
    GTGadgetLayout::fitContainer(*this, *inner_, {inner_->btnCheck(), inner_->lblLabel()});
    inner_->showChecked(false);
    inner_->setCheckBox(kv::sharedSelf(this));
    addSubview(inner_);
    setBackgroundColor(kv::ui::Color::clear());
}

std::string GTCheckBox::Text() const {
    return inner_ && inner_->lblLabel() ? inner_->lblLabel()->text() : std::string();
}

void GTCheckBox::setText(const std::string& text) {
    if (!inner_ || !inner_->lblLabel()) return;
    inner_->lblLabel()->setText(text);
    inner_->setRightToLeft(inner_->lblLabel()->isRightToLeft(text));
}

bool GTCheckBox::Checked() const { return inner_ && inner_->btnCheck() && inner_->btnCheck()->isSelected(); }

void GTCheckBox::setChecked(bool checked) {
    if (inner_) inner_->showChecked(checked);
}

KV_UI_REGISTER_CLASS(GTCheckBox);
