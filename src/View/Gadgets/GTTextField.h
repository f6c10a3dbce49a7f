#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "plavet/UI/ZNTextField.h"
#include "plavet/UI/ZNValidatable.h"
#include "plavet/UI/ZNView.h"
#include "src/View/Gadgets/GTEventForwarder.h"

// The text gadget screens place in their layouts: a view that loads the
// layout "GTTextField" (Container, BackImage, TextField) and wraps one
// ZNTextField, whose EventHandler it is. It passes the begin, end and return
// events on to the page (TextFieldEventHandler, held weakly), and with
// PersianizeDigits applies each edit itself so that a Persian interface
// shows Persian digits while Value gives ASCII digits.
//
// Screens set the field's placeholder, keyboard, secure entry, MaxTextLength
// and Pattern through TextCoeur.
class GTTextField : public ZNView, public GTEventForwarder, public ZNValidatable {
public:
    GTTextField();
    explicit GTTextField(const kv::ui::Rect& frame);
    // A gadget made in code: loaded and wired as one from a layout is.
    static std::shared_ptr<GTTextField> create(const kv::ui::Rect& frame);

    const std::shared_ptr<ZNView>& Container() const { return container_; }
    const std::shared_ptr<kv::ui::ImageView>& BackImage() const { return backImage_; }
    const std::shared_ptr<ZNTextField>& TextField() const { return textField_; }
    const std::shared_ptr<ZNTextField>& TextCoeur() const { return textField_; }
    bool PersianizeDigits() const { return persianizeDigits_; }
    void setPersianizeDigits(bool persianize) { persianizeDigits_ = persianize; }
    const kv::ObjectPtr& ObjectTag() const { return objectTag_; }
    void setObjectTag(kv::ObjectPtr tag) { objectTag_ = std::move(tag); }

    // --- ZNValidatable: always validatable, hidden or not.
    bool focus() override;
    bool isValidatable() const override { return true; }
    // The shown text with its digits (of any script) in ASCII.
    std::optional<std::string> Value() const override;

    bool textFieldShouldChangeCharactersInRange(kv::ui::TextField& field, kv::ui::TextRange range,
                                                const std::string& replacement) override;
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(GTTextField)

    // Applies one edit in Persian-digit mode: digits shown in Persian form
    // (in a Persian interface) in the bold standard font; an empty result
    // empties the field in the regular font.
    static void performCharactersChangeOnTextField(kv::ui::TextField& field, kv::ui::TextRange range,
                                                   const std::string& replacement);

    // Loads the gadget's own layout, then fits it to the gadget's size.
    void awakeFromNib() override;
    void layoutSubviews() override;
    const kv::ui::Connections& connections() const override;

private:
    void loadContents();

    std::shared_ptr<ZNView> container_;
    std::shared_ptr<kv::ui::ImageView> backImage_;
    std::shared_ptr<ZNTextField> textField_;
    bool persianizeDigits_ = false;
    kv::ObjectPtr objectTag_;
    // The text field's margins inside the container, as the layout draws them.
    double fieldInsetLeft_ = 0;
    double fieldInsetRight_ = 0;
};
