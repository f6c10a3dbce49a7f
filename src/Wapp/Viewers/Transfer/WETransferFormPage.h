#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "src/Core/Utilitys/CETitleValue.h"
#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/VWPageOf.h"

class WETransferScreen;

// The base of the deposit-transfer forms: the source chooser, the amount and
// the transfer button, the screen's progress overlay, and the source's check
// ahead of the form's own. Each form adds its target and its further checks.
class WETransferFormPage : public VWFormViewOf<WETransferScreen> {
public:
    std::shared_ptr<GTChooser> btnSource;
    std::shared_ptr<GTAmountCurrency> txtAmount;
    std::shared_ptr<kv::ui::Button> btnTransfer;

    void ctor() override;
    void onViewDidAppear(bool animated) override;
    void btnTranfer_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

protected:
    // The target's inputs, prepared with the source's.
    virtual void prepareTarget() {}
    // The form's validators after the source's, in order.
    virtual void includeValidatorsAfterSource() = 0;
    // What the source chooser lists.
    virtual std::vector<CETitleValuePtr> sourceDeposits() const = 0;
    virtual const char* titleKey() const = 0;
    void includeEmpty(const std::shared_ptr<ZNValidatable>& field, const char* key);

private:
    void chooseSource();
};
