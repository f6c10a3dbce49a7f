#pragma once

#include <memory>

#include "platform/ui/TextFieldDelegate.h"

// The text gadgets' link to their page: a gadget is its inner field's
// EventHandler and passes the begin, end and return events on to the page
// (TextFieldEventHandler, held weakly). Edits stay each gadget's own.
class GTEventForwarder : public kv::ui::TextFieldDelegate {
public:
    std::shared_ptr<kv::ui::TextFieldDelegate> TextFieldEventHandler() const { return textFieldEventHandler_.lock(); }
    void setTextFieldEventHandler(const std::shared_ptr<kv::ui::TextFieldDelegate>& handler) {
        textFieldEventHandler_ = handler;
    }

    void textFieldDidBeginEditing(kv::ui::TextField& field) override;
    void textFieldDidEndEditing(kv::ui::TextField& field) override;
    // Without a page the field keeps the focus.
    bool textFieldShouldReturn(kv::ui::TextField& field) override;

private:
    std::weak_ptr<kv::ui::TextFieldDelegate> textFieldEventHandler_;
};
