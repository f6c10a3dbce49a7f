/*
 * Builds a text gadget with a background from the layout "GTTextField", either from a screen's
 * layout or in code through create. loadContents fills the outlets and measures the field's left
 * and right margins inside the container as drawn; layoutSubviews keeps those margins while the
 * container and background fill the gadget. Edits pass through unchanged unless Persian digits are
 * requested, in which case the gadget rewrites each edit itself.
 */
#include "src/View/Gadgets/GTTextField.h"

#include "halvik/Core/USString.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "plavet/Extenders/UIImageExtender.h"

GTTextField::GTTextField() = default;

GTTextField::GTTextField(const kv::ui::Rect& frame) : ZNView(frame) {}

// Created in code, no layout wakes the gadget, so create calls awakeFromNib itself.
std::shared_ptr<GTTextField> GTTextField::create(const kv::ui::Rect& frame) {
    auto gadget = std::make_shared<GTTextField>(frame);
    gadget->awakeFromNib();
    return gadget;
}

void GTTextField::loadContents() {
    auto loaded = kv::ui::LayoutLoader::loadNamed("GTTextField", self());
    if (!loaded.ok()) {
        kv::logError("GTTextField: " + loaded.error);
        return;
    }
    if (container_) {
        addSubview(container_);
        if (textField_) {
            const auto outer = container_->bounds().size;
            const auto inner = textField_->frame();
            // Margins come from the layout's drawn sizes, before any resizing, and are reused on
            // each layout. A 280-wide container with the field from x 10 to 270 keeps 10 on each
            // side, so at gadget width 320 the field is 300 wide.
            fieldInsetLeft_ = inner.x();
            fieldInsetRight_ = outer.width - inner.maxX();
        }
    }
    setBackgroundColor(kv::ui::Color::clear());
}

void GTTextField::awakeFromNib() {
    ZNView::awakeFromNib();
    if (container_) return;  // already loaded
    loadContents();
    setNeedsLayout();
    // Called directly so the margins apply at once rather than on a later layout pass.
    layoutSubviews();
    if (backImage_) backImage_->setImage(UIImageExtender::stretchableNamed("app-textfield-bg.png"));
    if (textField_) {
        // Being the event handler routes edits through textFieldShouldChangeCharactersInRange.
        textField_->setEventHandler(kv::sharedSelf(this));
    }
}

void GTTextField::layoutSubviews() {
    ZNView::layoutSubviews();
    if (!container_) return;
    const auto size = frame().size;
    container_->setFrame({0, 0, size.width, size.height});
    if (backImage_) backImage_->setFrame({0, 0, size.width, size.height});
    if (textField_) {
        auto f = textField_->frame();
        // The field keeps its vertical position and height, and its width never drops below zero
        // when the gadget is narrower than both margins.
        textField_->setFrame(
            {fieldInsetLeft_, f.y(), std::max(0.0, size.width - fieldInsetLeft_ - fieldInsetRight_), f.height()});
    }
}

bool GTTextField::focus() { return textField_ && textField_->becomeFirstResponder(); }

std::optional<std::string> GTTextField::Value() const {
    // The inner field hands digits of any script over in ASCII, whatever the
    // language shows.
    if (!textField_) return std::nullopt;
    return textField_->Value();
}

bool GTTextField::textFieldShouldChangeCharactersInRange(kv::ui::TextField& field, kv::ui::TextRange range,
                                                         const std::string& replacement) {
    // Without Persian digits the field applies edits itself.
    if (!persianizeDigits_) return true;
    if (field.text().empty() && replacement.empty()) return true;
    performCharactersChangeOnTextField(field, range, replacement);
    // False since the text was already set here.
    return false;
}

void GTTextField::performCharactersChangeOnTextField(kv::ui::TextField& field, kv::ui::TextRange range,
                                                     const std::string& replacement) {
    const std::string result = kv::text::utf16Replace(field.text(), range.location, range.length, replacement);
    if (!result.empty()) {
        field.setText(USString::persianizeDigitsInString(result));
        field.setFont(kv::ui::Font::boldSystemFont(kv::ui::Font::kStandardSize));
    } else {
        field.setText("");
        field.setFont(kv::ui::Font::systemFont(kv::ui::Font::kStandardSize));
    }
}

const kv::ui::Connections& GTTextField::connections() const {
    static const kv::ui::Connections table(ZNView::connections(),
                                           {
                                               kv::ui::outlet("Container", &GTTextField::container_),
                                               kv::ui::outlet("BackImage", &GTTextField::backImage_),
                                               kv::ui::outlet("TextField", &GTTextField::textField_),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(GTTextField);
