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
        textField_->setEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self()));
        textField_->setMaxTextLength(maxTextLength_);
        textField_->setPattern(pattern_);
    }
    if (backImage_) backImage_->setImage(UIImageExtender::stretchableNamed("app-textfield-bg.png"));
}

bool GTDigitGadget::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "Container") return assignOutlet(container_, object);
    if (name == "BackImage") return assignOutlet(backImage_, object);
    if (name == "TextField") return assignOutlet(textField_, object);
    if (name == "TextLabel") return assignOutlet(textLabel_, object);
    return ZNView::setOutlet(name, object);
}

bool GTDigitGadget::textFieldShouldChangeCharactersInRange(kv::ui::TextField& field, kv::ui::TextRange range,
                                                           const std::string& replacement) {
    if (field.text().empty() && replacement.empty()) return true;
    performCharactersChangeOnTextField(field, range, replacement);
    return false;
}

std::string GTDigitGadget::editedAscii(const kv::ui::TextField& field, kv::ui::TextRange range,
                                       const std::string& replacement) {
    return GTDigitText::toAscii(kv::text::utf16Replace(field.text(), range.location, range.length, replacement));
}
