#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/VWPageOf.h"

class WECardTransferViewController;

// The card-transfer form: the kind of target (a deposit or a card), the
// source card, the target, the amount and the transfer button. Only one of
// the two target checks is enabled at a time, the one of the chosen kind.
class WECardTransferViewPage : public VWFormViewOf<WECardTransferViewController> {
public:
    enum Segment : int { kSegmentDeposit = 0, kSegmentCard = 1 };

    std::shared_ptr<kv::ui::SegmentedControl> sgcTarget;
    std::shared_ptr<GTChooser> btnSource;
    std::shared_ptr<GTChooser> btnTarget;
    std::shared_ptr<GTAmountCurrency> txtAmount;
    std::shared_ptr<kv::ui::Button> btnTransfer;
    std::shared_ptr<ZNEmptyValueValidator> evvTargetDpos;
    std::shared_ptr<ZNEmptyValueValidator> evvTargetCard;

    void ctor() override;
    bool isCardToCard() const;

    void btnTransfer_Clicked(const kv::ObjectPtr& sender);
    void sgcTarget_ValueChanged(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

private:
    void showSegment();
    void chooseSource();
    void chooseTarget();
    void targetTyped(const std::string& text);
};
