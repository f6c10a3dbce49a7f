#pragma once

#include <memory>

#include "platform/foundation/Decimal.h"
#include "platform/ui/Label.h"
#include "plavet/UX/UXButton.h"
#include "src/View/VWPageOf.h"

class OMCurrency;
class WVConfirmsViewController;

// The bill confirmation: the bill's type, its amount and the paying card,
// with the accept and reject buttons. Captions beside the three values.
class WVConfirmsViewPage : public VWFormViewOf<WVConfirmsViewController> {
public:
    std::shared_ptr<kv::ui::Label> lblBillInfo, lblAmount, lblCardNumber;
    std::shared_ptr<kv::ui::Label> lblBillInfoTitle, lblAmountTitle, lblCardNumberTitle;
    std::shared_ptr<UXButton> btnAccept, btnReject;

    void ctor() override;

    void btnAccept_Clicked(const kv::ObjectPtr& sender);
    void btnReject_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;
    // False when the bank's answer held no amount: nothing can be accepted.
    bool HasAmount() const { return hasAmount_; }

protected:
    virtual std::string infoTitleKey() const { return "Billing.Confirm.BillType"; }
    // The three values from what the dialog confirms.
    virtual void fill();
    // The amount in its currency; without one, a text saying so and no accept button.
    void showAmount(const kv::Decimal& amount, const std::shared_ptr<OMCurrency>& currency);

private:
    bool hasAmount_ = true;
};
