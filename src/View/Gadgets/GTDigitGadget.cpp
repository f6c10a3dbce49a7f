/*
 * Provides the shared setup and edit path of the number gadgets. awakeFromNib loads the subclass's
 * layout, makes the gadget the field's event handler and applies the limits passed to the
 * constructor. Each keystroke then reaches textFieldShouldChangeCharactersInRange, which hands it
 * to the subclass's performCharactersChangeOnTextField; editedAscii gives subclasses the text the
 * edit would produce.
 */
#include "src/View/Gadgets/GTDigitGadget.h"

#include "platform/foundation/Text.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/UI/GTDigitText.h"
#include "src/View/Gadgets/GTGadgetLayout.h"

GTDigitGadget::GTDigitGadget(std::string layoutName, uint32_t maxTextLength, std::string pattern)
    : layoutName_(std::move(layoutName)), maxTextLength_(maxTextLength), pattern_(std::move(pattern)) {}

void GTDigitGadget::awakeFromNib() {
    ZNView::awakeFromNib();
    if (container_) return;  // already loaded
    if (!GTGadgetLayout::load(*this, layoutName_, [](GTDigitGadget& g) { return g.container_; })) return;
    if (textField_) {
        // Being the event handler is what routes every edit through this gadget.
        textField_->setEventHandler(kv::sharedSelf(this));
        textField_->setMaxTextLength(maxTextLength_);
        textField_->setPattern(pattern_);
    }
    if (backImage_) backImage_->setImage(UIImageExtender::stretchableNamed("app-textfield-bg.png"));
}

const kv::ui::Connections& GTDigitGadget::connections() const {
    static const kv::ui::Connections table(ZNView::connections(),
                                           {
                                               kv::ui::outlet("Container", &GTDigitGadget::container_),
                                               kv::ui::outlet("BackImage", &GTDigitGadget::backImage_),
                                               kv::ui::outlet("TextField", &GTDigitGadget::textField_),
                                               kv::ui::outlet("TextLabel", &GTDigitGadget::textLabel_),
                                           });
    return table;
}

bool GTDigitGadget::textFieldShouldChangeCharactersInRange(kv::ui::TextField& field, kv::ui::TextRange range,
                                                           const std::string& replacement) {
    // A deletion on an empty field changes nothing and is let through.
    if (field.text().empty() && replacement.empty()) return true;
    performCharactersChangeOnTextField(field, range, replacement);
    // False because the text is already set; letting the field apply the edit too would apply it
    // twice.
    return false;
}

std::string GTDigitGadget::editedAscii(const kv::ui::TextField& field, kv::ui::TextRange range,
                                       const std::string& replacement) {
    return GTDigitText::toAscii(kv::text::utf16Replace(field.text(), range.location, range.length, replacement));
}
