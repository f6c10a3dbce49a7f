/*
 * The standing-order form page adds two digit-only fields (term size and count), a start-date
 * picker and a term-kind segmented control. ctor sets these inputs up.
 * includeValidatorsBeforeAmount registers their empty checks on the owning screen. The screen
 * reads zeroRefusal and orderArguments when the transfer starts. Segment index i shows the title
 * of kTermTypeKeys[i] and sends the code kTermTypes[i].
 */
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewPageA.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"

namespace {

// Term kinds by segment.
constexpr const char* kTermTypes[] = {"M", "W", "D"};
// Parallel to kTermTypes by segment index; these are the keys of the segment titles.
constexpr const char* kTermTypeKeys[] = {"TermType.M", "TermType.W", "TermType.D"};

// Whether a field's text, in the digits it shows, reads as the number 0.
bool isZero(const GTTextField& field) {
    // Digits are converted before the check, so Persian zeros count. For example, "00" gives true,
    // "10" gives false, and empty text gives false and is left to the empty validator.
    const std::string digits = USString::unPersianizeDigitsInString(field.TextCoeur()->text());
    return !digits.empty() && digits.find_first_not_of('0') == std::string::npos;
}

}  // namespace

void WETransferSOTViewPageA::ctor() {
    WETransferNFTViewPageA::ctor();
    // The page itself handles both fields' text events.
    const std::shared_ptr<kv::ui::TextFieldDelegate> handler = sharedSelf(this);
    const struct {
        const std::shared_ptr<GTTextField>& field;
        uint32_t maxLength;
        const char* hintKey;
    } fields[] = {{txtTermSize, 2, "Hint.TransferSOT.TermSize"}, {txtCount, 3, "Hint.TransferSOT.Count"}};
    for (const auto& f : fields) {
        f.field->setTextFieldEventHandler(handler);
        f.field->TextCoeur()->setMaxTextLength(f.maxLength);
        f.field->TextCoeur()->setPlaceholder(CELocalizedText::textForKey(f.hintKey));
        // Only digits are accepted, and empty text matches too.
        f.field->TextCoeur()->setPattern("^\\d*$");
        f.field->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::NumberPad);
        f.field->setPersianizeDigits(true);
    }
    // The layout names the segments by key and selects the first one.
    for (int i = 0; i < sgcTermType->numberOfSegments() && i < 3; ++i)
        sgcTermType->setTitle(CELocalizedText::textForKey(kTermTypeKeys[i]), i);
    btnStartsAt->setText(CELocalizedText::textForKey("StartsAt"));
}

void WETransferSOTViewPageA::includeValidatorsBeforeAmount() {
    auto owner = screen();
    // The validators live on the screen, so none are added while the page has no screen.
    if (!owner) return;
    // They are registered in this sequence: term size, start date, count.
    const std::pair<std::shared_ptr<ZNValidatable>, const char*> checks[] = {
        {txtTermSize, "Transfer.Validation.TermSize"},
        {btnStartsAt, "Transfer.Validation.StartsAt"},
        {txtCount, "Transfer.Validation.Count"}};
    for (const auto& [field, key] : checks) {
        owner->includeValidator(std::make_shared<ZNEmptyValueValidator>(field, CELocalizedText::textForKey(key)));
    }
}

void WETransferSOTViewPageA::chooseStartDate() {
    auto owner = screen();
    if (!owner) return;
    // The picker's callback holds the button weakly, so a closed page is left alone.
    std::weak_ptr<GTDatePicker> weakButton = btnStartsAt;
    auto picker = std::make_shared<DGDatePickerViewController>(std::nullopt, [weakButton](const kv::Date& date) {
        auto button = weakButton.lock();
        if (!button) return;
        button->setDate(date);
        // The button keeps the date, which FormattedPickedDate later reads, and shows its day
        // title.
        button->setText(DateExtender::dayTitle(date));
    });
    owner->presentModalViewController(picker, true);
}

std::optional<std::string> WETransferSOTViewPageA::zeroRefusal() const {
    // The term size is checked first, so when both fields are zero only its key is returned.
    if (isZero(*txtTermSize)) return "Transfer.TermSize.Invalid";
    if (isZero(*txtCount)) return "Transfer.Count.Invalid";
    return std::nullopt;
}

kv::Dictionary WETransferSOTViewPageA::orderArguments() const {
    const int segment = sgcTermType->selectedSegmentIndex();
    // A selection outside 0 to 2, such as -1 with no segment selected, falls back to the first
    // code.
    const char* termType = segment >= 0 && segment < 3 ? kTermTypes[segment] : kTermTypes[0];
    // Any missing value is sent as an empty string.
    return {{OMTransferArgs::TermSize, kv::Value(txtTermSize->Value().value_or(""))},
            {OMTransferArgs::Count, kv::Value(txtCount->Value().value_or(""))},
            {OMTransferArgs::StartsAt, kv::Value(btnStartsAt->FormattedPickedDate().value_or(""))},
            {OMTransferArgs::TermType, kv::Value(std::string(termType))}};
}

const kv::ui::Connections& WETransferSOTViewPageA::connections() const {
    using Page = WETransferSOTViewPageA;
    // The table is built once. It takes the parent page's connections first, then adds the four
    // outlets and the start button's action.
    static const kv::ui::Connections table(WETransferNFTViewPageA::connections(),
                                           {
                                               kv::ui::outlet("txtTermSize", &Page::txtTermSize),
                                               kv::ui::outlet("txtCount", &Page::txtCount),
                                               kv::ui::outlet("btnStartsAt", &Page::btnStartsAt),
                                               kv::ui::outlet("sgcTermType", &Page::sgcTermType),
                                               kv::ui::action("btnStartsAt_Clicked:", &Page::chooseStartDate),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WETransferSOTViewPageA);
