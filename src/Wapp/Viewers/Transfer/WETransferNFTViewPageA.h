#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/View/Gadgets/GTChooser.h"
#include "src/Wapp/Viewers/Transfer/WETransferFormPage.h"

class WETransferNFTViewController;

// The deposit-to-deposit form: source and target choosers, the amount, and
// the transfer button. The standing-order form adds its inputs through the
// hooks.
class WETransferNFTViewPageA : public VWFormViewOf<WETransferNFTViewController, WETransferFormPage> {
public:
    std::shared_ptr<GTChooser> btnTarget;

    const kv::ui::Connections& connections() const override;

protected:
    void prepareTarget() override;
    void includeValidatorsAfterSource() override;
    std::vector<CETitleValuePtr> sourceDeposits() const override;
    // The validators of the screen's own inputs, between the target's and the amount's.
    virtual void includeValidatorsBeforeAmount() {}
    const char* titleKey() const override { return "HT.TransferNFT"; }

private:
    void chooseTarget();
    void targetTyped(const std::string& number);
};
