#pragma once

#include <string>

#include "platform/ui/TextFieldDelegate.h"

class ZNTextField;

// The delegate every ZNTextField owns. It keeps no state: each event names
// its field, whose limits and EventHandler it reads. Edits pass the field's
// filter (length, then pattern) before the EventHandler is asked; the other
// events go to the EventHandler when it offers them, with the platform's
// answers otherwise (the return key gives up the focus while the field's
// ResignOnReturnKey is YES).
class ZNTextFieldDefaultEventHandler : public kv::ui::TextFieldDelegate {
public:
    bool textFieldShouldBeginEditing(kv::ui::TextField& field) override;
    void textFieldDidBeginEditing(kv::ui::TextField& field) override;
    bool textFieldShouldChangeCharactersInRange(kv::ui::TextField& field, kv::ui::TextRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldEndEditing(kv::ui::TextField& field) override;
    void textFieldDidEndEditing(kv::ui::TextField& field) override;
    bool textFieldShouldClear(kv::ui::TextField& field) override;
    bool textFieldShouldReturn(kv::ui::TextField& field) override;
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(ZNTextFieldDefaultEventHandler)

    // The field's own limits on one edit: the text it would make is no longer
    // than MaxTextLength (unless the inserted text holds a line break), and
    // the inserted text holds a match of Pattern. Lengths in UTF-16 units.
    static bool passesFilter(const ZNTextField& field, kv::ui::TextRange range, const std::string& replacement);
};
