/*
 * Passes a field's begin, end and return events to the page's handler while that handler is still
 * alive, and otherwise drops them; return answers false without one.
 */
#include "src/View/Gadgets/GTEventForwarder.h"

void GTEventForwarder::textFieldDidBeginEditing(kv::ui::TextField& field) {
    if (auto handler = TextFieldEventHandler()) handler->textFieldDidBeginEditing(field);
}

void GTEventForwarder::textFieldDidEndEditing(kv::ui::TextField& field) {
    if (auto handler = TextFieldEventHandler()) handler->textFieldDidEndEditing(field);
}

bool GTEventForwarder::textFieldShouldReturn(kv::ui::TextField& field) {
    auto handler = TextFieldEventHandler();
    return handler ? handler->textFieldShouldReturn(field) : false;
}
