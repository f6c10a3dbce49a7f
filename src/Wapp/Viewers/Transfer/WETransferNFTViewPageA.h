#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/VWFormView.h"

class WETransferNFTViewController;

// The deposit-to-deposit form: source and target choosers, the amount, and
// the transfer button. The standing-order form adds its inputs through the
// hooks.
class WETransferNFTViewPageA : public VWFormView {
public:
    std::shared_ptr<GTChooser> btnSource;
    std::shared_ptr<GTChooser> btnTarget;
    std::shared_ptr<GTAmountCurrency> txtAmount;
    std::shared_ptr<kv::ui::Button> btnTransfer;

    void ctor() override;
    void onViewDidAppear(bool animated) override;
    void btnTranfer_Clicked(const kv::ObjectPtr& sender);

    bool setOutlet(const std::string& name, const kv::ObjectPtr& object) override;
    Action actionForName(const std::string& name) override;

protected:
    std::shared_ptr<WETransferNFTViewController> screen() const;
    // The validators of the screen's own inputs, between the target's and the amount's.
    virtual void includeValidatorsBeforeAmount() {}
    virtual const char* titleKey() const { return "HT.TransferNFT"; }

private:
    void chooseSource();
    void chooseTarget();
    void targetTyped(const std::string& number);
};
