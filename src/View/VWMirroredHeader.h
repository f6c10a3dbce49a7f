#pragma once

#include "platform/ui/View.h"
#include "src/View/VWMirroring.h"

// A list's section header whose layout is drawn left to right. Shown where
// texts run right to left it reads from the right, as a mirrored cell does
// (VWMirroring): it notes the drawn width when it awakes and follows its
// tree's direction when it joins a window.
class VWMirroredHeader : public kv::ui::View {
public:
    void awakeFromNib() override;

protected:
    void didMoveToWindow() override;

private:
    VWMirroring mirroring_;
};
