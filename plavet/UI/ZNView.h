#pragma once

#include "platform/ui/View.h"

// The plain view of the in-house user-interface library: the base of the
// pages, and the content view a UXScrollView sizes itself to.
class ZNView : public kv::ui::View {
public:
    using kv::ui::View::View;
};
