/*
 * Decides whether a text field's edit goes through: only a ZNTextField is checked, by its own
 * answer or by its length limit.
 */
#include "src/View/VWBaseView.h"

#include "platform/ui/ClassRegistry.h"
#include "plavet/UI/ZNTextField.h"

bool VWBaseView::textFieldShouldChangeCharactersInRange(kv::ui::TextField& field, kv::ui::TextRange range,
                                                        const std::string& replacement) {
    auto* own = dynamic_cast<ZNTextField*>(&field);
    // Fields of any other kind are never limited here.
    if (!own) return true;
    if (own->answersEditsItself()) return own->onShouldChangeCharacters(range, replacement);
    return own->editFitsMaxTextLength(range, replacement);
}

KV_UI_REGISTER_CLASS(VWBaseView);
