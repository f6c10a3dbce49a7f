#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/SegmentedControl.h"
#include "src/View/Gadgets/GTDatePicker.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewPageA.h"

// The standing-order form: the deposit-to-deposit form with the size and
// kind of one term, the number of transfers and the date of the first.
class WETransferSOTViewPageA : public WETransferNFTViewPageA {
public:
    std::shared_ptr<GTTextField> txtTermSize;
    std::shared_ptr<GTTextField> txtCount;
    std::shared_ptr<GTDatePicker> btnStartsAt;
    std::shared_ptr<kv::ui::SegmentedControl> sgcTermType;

    void ctor() override;

    // The order's arguments: TermSize, Count, StartsAt and TermType of OMTransferArgs.
    kv::Dictionary orderArguments() const;
    // "Transfer.TermSize.Invalid" or "Transfer.Count.Invalid" for a zero, else none.
    std::optional<std::string> zeroRefusal() const;

    const kv::ui::Connections& connections() const override;

protected:
    void includeValidatorsBeforeAmount() override;
    const char* titleKey() const override { return "HT.TransferSOT"; }

private:
    void chooseStartDate();
};
