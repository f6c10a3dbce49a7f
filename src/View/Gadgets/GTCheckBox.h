#pragma once

#include <functional>
#include <memory>
#include <string>

#include "plavet/UI/ZNView.h"
#include "src/View/Gadgets/GTCheckBoxInner.h"

// A tick box with a label. Made from a screen's layout, it loads the layout
// "GTCheckBox" and shows its first object (Inner) unticked. Taps run
// OnCheckedChanged after the state changed; setChecked runs nothing.
class GTCheckBox : public ZNView {
public:
    using ChangeHandler = std::function<void(const std::shared_ptr<GTCheckBox>&)>;

    const std::shared_ptr<GTCheckBoxInner>& Inner() const { return inner_; }
    std::string Text() const;
    // A right-to-left text puts the tick right of it.
    void setText(const std::string& text);
    bool Checked() const;
    void setChecked(bool checked);
    const ChangeHandler& OnCheckedChanged() const { return onCheckedChanged_; }
    void setOnCheckedChanged(ChangeHandler handler) { onCheckedChanged_ = std::move(handler); }

    void awakeFromNib() override;

private:
    std::shared_ptr<GTCheckBoxInner> inner_;
    ChangeHandler onCheckedChanged_;
};
