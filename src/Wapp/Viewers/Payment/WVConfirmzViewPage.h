#pragma once

#include "src/Wapp/Viewers/Payment/WVConfirmsViewPage.h"

// The service payment's confirmation page: the bill page's layout of three
// captioned values, for the profile's Persian name, the amount and the card.
class WVConfirmzViewPage : public WVConfirmsViewPage {
public:
    const std::shared_ptr<kv::ui::Label>& lblInfo() const { return lblBillInfo; }
    bool setOutlet(const std::string& name, const kv::ObjectPtr& object) override;

protected:
    std::string infoTitleKey() const override { return "Payment.Confirm.Service"; }
    void fill() override;
};
