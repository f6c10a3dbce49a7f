#pragma once

#include <memory>

#include "platform/ui/ActionSheet.h"

// The long-press menus: a sheet told to one delegate (the page), carrying
// the object the menu acts on as its ObjectTag.
class UIActionSheetExtender {
public:
    static constexpr const char* kExtenderPropertyNameIsObjectTag = "ObjectTag";

    // No title, the delegate (held weakly by the sheet), no buttons; the
    // caller adds the entries, attaches ObjectTag and shows it.
    static std::shared_ptr<kv::ui::ActionSheet> initWithDelegate(
        const std::shared_ptr<kv::ui::ActionSheetDelegate>& delegate);
};
