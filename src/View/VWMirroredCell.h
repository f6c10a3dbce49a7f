#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewCell.h"
#include "src/View/VWMirroring.h"

// A cell whose layout is drawn left to right. Shown where texts run right to
// left, it reads from the right (VWMirroring). It notes the drawn width when
// it awakes and follows its tree's direction when it joins a window (before
// it is first laid out or drawn there); a window that sets no direction
// leaves it as it is.
class VWMirroredCell : public kv::ui::TableViewCell {
public:
    void awakeFromNib() override;

protected:
    void didMoveToWindow() override;
    // Told after the subviews turned either way, for what the cell keeps of
    // its layout besides them.
    virtual void didMirror() {}
    // The frame mirrored across the drawn width.
    kv::ui::Rect mirrored(const kv::ui::Rect& frame) const;

private:
    VWMirroring mirroring_;
};
