#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "src/View/Gadgets/GTCheckBox.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class WENovaViewController;

// What one add-by-number form asks for: its texts, lengths and number checks.
struct WENovaKind {
    const char* layout;
    const char* headerKey;
    const char* namePlaceholderKey;
    uint32_t numberLength;
    const char* numberPlaceholderKey;
    const char* emptyKey;
    const char* patternKey;
    std::string pattern;       // checked anywhere in the number, so anchored where it must be whole
    const char* ownershipKey;  // none: the form has no ownership box
    // The pad that types the number: digits, with the deposit number's dashes
    // or the loan number's dots.
    kv::ui::KeyboardType keyboard = kv::ui::KeyboardType::NumberPad;
};

// The page of the add-by-number forms (card, deposit, loan): a name, a
// number and, for cards and deposits, "it is mine".
class WENovaViewPage : public VWFormViewOf<WENovaViewController> {
public:
    std::shared_ptr<GTTextField> txtName;
    std::shared_ptr<GTTextField> txtNumber;
    std::shared_ptr<GTCheckBox> cbxOwnership;
    std::shared_ptr<kv::ui::Button> btnAdd;

    void ctor() override;
    void btnAdd_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;
};

class WENovaCardViewPage : public WENovaViewPage {};
class WENovaDposViewPage : public WENovaViewPage {};
class WENovaLoanViewPage : public WENovaViewPage {};
