#pragma once

#include <memory>

#include "plavet/UX/UXButton.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class WVBillingsViewController;

// The utility-bill form: billing id, payment id, the paying card, the pay
// button and the (unavailable) barcode button.
class WVBillingsViewPage : public VWFormViewOf<WVBillingsViewController> {
public:
    static constexpr uint32_t kBillingIdLength = 16;
    static constexpr uint32_t kPaymentIdLength = 13;

    std::shared_ptr<GTTextField> txtBillingId, txtPaymentId;
    std::shared_ptr<GTChooser> btnSource;
    std::shared_ptr<UXButton> btnPayment, btnBarcode;

    void ctor() override;

    void btnSource_Clicked(const kv::ObjectPtr& sender);
    void btnPayment_Clicked(const kv::ObjectPtr& sender);
    void btnBarcode_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;
};
