#pragma once

#include <optional>
#include <string>

#include "plavet/UI/ZNValidatable.h"
#include "src/View/Gadgets/GTDigitGadget.h"

// An IBAN of the form "IR" and 24 digits (layout "GTIbanTextField"): the
// customer types the 24 digits only, shown in Persian digits in a Persian
// interface (left-aligned once it holds a digit, right-aligned while empty),
// and IBAN puts "IR" in front of their ASCII form.
class GTIbanTextField : public GTDigitGadget, public ZNValidatable {
public:
    GTIbanTextField();

    // "IR" followed by the typed digits in ASCII ("IR" alone when empty).
    std::string IBAN() const;
    // Takes only a text of 26 characters beginning with "IR"; any other is
    // ignored.
    void setIBAN(const std::string& iban);

    void performCharactersChangeOnTextField(kv::ui::TextField& field, kv::ui::TextRange range,
                                            const std::string& replacement) override;

    // --- ZNValidatable: always validatable; Value is the text as shown.
    bool focus() override;
    bool isValidatable() const override { return true; }
    std::optional<std::string> Value() const override;
};
