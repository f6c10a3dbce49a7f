/*
 * Routes a ZNTextField's delegate events: edits first pass the field's length and pattern filter,
 * then each event goes to the field's EventHandler when that handler offers the operation, with a
 * default answer otherwise. It holds no state; the field is read afresh on each call through
 * handlerFor.
 */
#include "plavet/UI/ZNTextFieldDefaultEventHandler.h"

#include <memory>

#include "platform/foundation/Regex.h"
#include "plavet/UI/ZNTextField.h"

using kv::ui::TextField;
using kv::ui::TextFieldDelegate;
using kv::ui::TextFieldOperation;

namespace {

// The field's EventHandler when it offers the operation.
std::shared_ptr<TextFieldDelegate> handlerFor(TextField& field, TextFieldOperation operation) {
    // A field that is not a ZNTextField has no EventHandler here, so every event takes the default
    // answer.
    auto* own = dynamic_cast<ZNTextField*>(&field);
    if (!own) return nullptr;
    auto handler = own->EventHandler();
    // The handler is locked from a weak reference, so a released page gives none, as does a
    // handler not offering the operation.
    return handler && handler->offersTextFieldOperation(operation) ? handler : nullptr;
}

}  // namespace

bool ZNTextFieldDefaultEventHandler::passesFilter(const ZNTextField& field, kv::ui::TextRange range,
                                                  const std::string& replacement) {
    if (!field.editFitsMaxTextLength(range, replacement)) return false;
    if (auto& pattern = field.Pattern()) {
        // The pattern is compiled again on each edit, ignoring letter case; one that fails to
        // compile refuses every edit, and a match anywhere in the inserted text is enough.
        auto regex = kv::Regex::compile(*pattern, true);
        if (!regex || !regex->matchesAnywhere(replacement)) return false;
    }
    return true;
}

bool ZNTextFieldDefaultEventHandler::textFieldShouldBeginEditing(TextField& field) {
    auto handler = handlerFor(field, kv::ui::TextFieldShouldBeginEditing);
    return handler ? handler->textFieldShouldBeginEditing(field) : true;
}

void ZNTextFieldDefaultEventHandler::textFieldDidBeginEditing(TextField& field) {
    if (auto handler = handlerFor(field, kv::ui::TextFieldDidBeginEditing)) handler->textFieldDidBeginEditing(field);
}

bool ZNTextFieldDefaultEventHandler::textFieldShouldChangeCharactersInRange(TextField& field, kv::ui::TextRange range,
                                                                            const std::string& replacement) {
    auto* own = dynamic_cast<ZNTextField*>(&field);
    // The filter runs first, so the EventHandler only sees edits within the field's limits.
    if (own && !passesFilter(*own, range, replacement)) return false;
    auto handler = handlerFor(field, kv::ui::TextFieldShouldChangeCharacters);
    return handler ? handler->textFieldShouldChangeCharactersInRange(field, range, replacement) : true;
}

bool ZNTextFieldDefaultEventHandler::textFieldShouldEndEditing(TextField& field) {
    auto handler = handlerFor(field, kv::ui::TextFieldShouldEndEditing);
    return handler ? handler->textFieldShouldEndEditing(field) : true;
}

void ZNTextFieldDefaultEventHandler::textFieldDidEndEditing(TextField& field) {
    if (auto handler = handlerFor(field, kv::ui::TextFieldDidEndEditing)) handler->textFieldDidEndEditing(field);
}

bool ZNTextFieldDefaultEventHandler::textFieldShouldClear(TextField& field) {
    auto handler = handlerFor(field, kv::ui::TextFieldShouldClear);
    return handler ? handler->textFieldShouldClear(field) : true;
}

bool ZNTextFieldDefaultEventHandler::textFieldShouldReturn(TextField& field) {
    // A handler offering the return operation decides alone, and the resign logic below is
    // skipped.
    if (auto handler = handlerFor(field, kv::ui::TextFieldShouldReturn)) return handler->textFieldShouldReturn(field);
    auto* own = dynamic_cast<ZNTextField*>(&field);
    // With ResignOnReturnKey off the return is accepted and the focus stays; otherwise, and for
    // any field that is not a ZNTextField, the focus is dropped and false returned.
    if (own && !own->ResignOnReturnKey()) return true;
    field.resignFirstResponder();
    return false;
}
