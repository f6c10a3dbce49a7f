#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Decimal.h"
#include "plavet/UI/ZNValidatable.h"
#include "src/View/Gadgets/GTDigitGadget.h"

class OMCurrency;

// An amount with its currency (layout "GTAmountCurrency"). The text stays
// grouped by thousands with "," as the customer types, in Persian digits in
// a Persian interface; the currency decides the label and the keyboard: the
// number pad (digits only) for "IRR", numbers and punctuation (digits and
// one ".") for any other. A fraction keeps its "." and up to three digits
// exactly as typed, so "12." and "12.50" stay on screen while typing.
class GTAmountCurrency : public GTDigitGadget, public ZNValidatable {
public:
    GTAmountCurrency();

    const std::shared_ptr<OMCurrency>& Currency() const { return currency_; }
    void setCurrency(const std::shared_ptr<OMCurrency>& currency);

    // 0 for an empty field; otherwise the shown text read as a decimal.
    kv::Decimal Amount() const;
    // Shows the amount grouped, in the bold standard font.
    void setAmount(const kv::Decimal& amount);

    std::string Hint() const;
    void setHint(const std::string& hint);
    bool enabled() const;
    void setEnabled(bool enabled);
    void clear();

    // The number format's text of S: S read as a number (digits of any
    // shape; 0 when it does not begin with one), grouped by three, at most
    // three fraction digits, in the locale's digits.
    static std::string getNumericFormatOfString(const std::string& text);

    void performCharactersChangeOnTextField(kv::ui::TextField& field, kv::ui::TextRange range,
                                            const std::string& replacement) override;

    // --- ZNValidatable: always validatable; Value is the text as shown.
    bool focus() override;
    bool isValidatable() const override { return true; }
    std::optional<std::string> Value() const override;

private:
    std::shared_ptr<OMCurrency> currency_;
};
