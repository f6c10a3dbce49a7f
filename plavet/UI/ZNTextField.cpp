/*
 * A text field that makes its own default handler its delegate at construction, ignores any other
 * delegate, and gives validators a length check and an ASCII-digit Value.
 */
#include "plavet/UI/ZNTextField.h"

#include "platform/ui/ClassRegistry.h"
#include "plavet/UI/ZNTextFieldDefaultEventHandler.h"

#include <cstdint>

#include "platform/foundation/Text.h"
#include "plavet/UI/GTDigitText.h"

ZNTextField::ZNTextField() { ctor(); }

ZNTextField::ZNTextField(const kv::ui::Rect& frame) : kv::ui::TextField(frame) { ctor(); }

ZNTextField::~ZNTextField() = default;

void ZNTextField::ctor() {
    // The field keeps the handler through this strong pointer; the base setter is named explicitly
    // because this class's own setDelegate throws its argument away.
    defaultHandler_ = std::make_shared<ZNTextFieldDefaultEventHandler>();
    kv::ui::TextField::setDelegate(defaultHandler_);
    minTextLength_ = 0;
    maxTextLength_ = kDefaultMaxTextLength;
    pattern_.reset();
    resignOnReturnKey_ = true;
}

void ZNTextField::setDelegate(const std::shared_ptr<kv::ui::TextFieldDelegate>&) {}

bool ZNTextField::focus() { return becomeFirstResponder(); }

bool ZNTextField::isValidatable() const { return isEnabled() && !isHidden(); }

bool ZNTextField::editFitsMaxTextLength(kv::ui::TextRange range, const std::string& replacement) const {
    // UTF-16 units, as the platform counts.
    const int64_t after = static_cast<int64_t>(kv::text::utf16Length(text())) - static_cast<int64_t>(range.length) +
                          static_cast<int64_t>(kv::text::utf16Length(replacement));
    // The length after the edit is the current length minus the replaced range plus the
    // replacement: 10 units, range length 2 and a 3-unit replacement give 11. A replacement
    // holding "\n" passes whatever its length.
    return after <= static_cast<int64_t>(maxTextLength_) || replacement.find('\n') != std::string::npos;
}

// Always gives a value, never none, even for an empty field.
std::optional<std::string> ZNTextField::Value() const { return GTDigitText::toAscii(text()); }

KV_UI_REGISTER_CLASS(ZNTextField);
