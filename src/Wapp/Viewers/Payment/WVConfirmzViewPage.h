#pragma once

#include "src/Wapp/Viewers/Payment/WVConfirmsViewPage.h"

class WVConfirmzViewController;

// The service payment's confirmation page: the bill page's layout of three
// captioned values, for the profile's name in the interface language, the amount and the
// card.
class WVConfirmzViewPage : public VWFormViewOf<WVConfirmzViewController, WVConfirmsViewPage> {
public:
    const std::shared_ptr<kv::ui::Label>& lblInfo() const { return lblBillInfo; }
    const kv::ui::Connections& connections() const override;

protected:
    std::string infoTitleKey() const override { return "Payment.Confirm.Service"; }
    void fill() override;
};
