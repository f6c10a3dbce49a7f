#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "plavet/UI/ZNTextField.h"
#include "plavet/UI/ZNView.h"
#include "src/View/Gadgets/GTEventForwarder.h"

// The common part of the number gadgets (amount, IBAN, digit grouper): a
// view that loads its own layout (Container, TextField, TextLabel and, when
// the layout has one, BackImage) around one ZNTextField whose EventHandler
// it is. It sets the field's limits, applies every edit itself so the text
// is re-rendered as the customer types, and passes the begin, end and
// return events on to the page (TextFieldEventHandler, held weakly).
class GTDigitGadget : public ZNView, public GTEventForwarder {
public:
    const std::shared_ptr<ZNView>& Container() const { return container_; }
    const std::shared_ptr<kv::ui::ImageView>& BackImage() const { return backImage_; }
    const std::shared_ptr<ZNTextField>& TextField() const { return textField_; }
    const std::shared_ptr<kv::ui::Label>& TextLabel() const { return textLabel_; }

    // Both texts empty: YES. Otherwise the gadget applies the edit itself
    // (performCharactersChangeOnTextField) and answers NO.
    bool textFieldShouldChangeCharactersInRange(kv::ui::TextField& field, kv::ui::TextRange range,
                                                const std::string& replacement) override;
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(GTDigitGadget)

    // Applies one edit: the text after it, re-rendered by the gadget's rule.
    virtual void performCharactersChangeOnTextField(kv::ui::TextField& field, kv::ui::TextRange range,
                                                    const std::string& replacement) = 0;

    void awakeFromNib() override;
    const kv::ui::Connections& connections() const override;

protected:
    GTDigitGadget(std::string layoutName, uint32_t maxTextLength, std::string pattern);
    // The text after the edit, with its digits in ASCII.
    static std::string editedAscii(const kv::ui::TextField& field, kv::ui::TextRange range,
                                   const std::string& replacement);

private:
    std::string layoutName_;
    uint32_t maxTextLength_;
    std::string pattern_;
    std::shared_ptr<ZNView> container_;
    std::shared_ptr<kv::ui::ImageView> backImage_;
    std::shared_ptr<ZNTextField> textField_;
    std::shared_ptr<kv::ui::Label> textLabel_;
};
