#pragma once

#include <string>

#include "src/View/Gadgets/GTDigitGadget.h"

// A digits-only field grouped by thousands (layout "GTDigitGrouper", no
// background image), at most 12 digits.
class GTDigitGrouper : public GTDigitGadget {
public:
    GTDigitGrouper();

    std::string Label() const;
    void setLabel(const std::string& label);
    // The text as it stands; setting it does not regroup.
    std::string Value() const;
    void setValue(const std::string& value);

    void performCharactersChangeOnTextField(kv::ui::TextField& field, kv::ui::TextRange range,
                                            const std::string& replacement) override;
};
