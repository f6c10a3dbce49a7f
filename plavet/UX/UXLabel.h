#pragma once

#include "platform/ui/Label.h"

// The in-house library's label; it adds no behaviour of its own.
class UXLabel : public kv::ui::Label {
public:
    using kv::ui::Label::Label;
};
