#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/Gadgets/GTIbanTextField.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWFormView.h"

class WETransferIBANViewController;

// The form of a transfer to another bank's account: the source (home-currency
// deposits only), the IBAN, the receiver's name fields of the screen, the
// amount, and the transfer button.
class WETransferIBANViewPageA : public VWFormView {
public:
    std::shared_ptr<GTChooser> btnSource;
    std::shared_ptr<GTIbanTextField> txtTarget;
    std::shared_ptr<GTAmountCurrency> txtAmount;
    std::shared_ptr<kv::ui::Button> btnTransfer;

    void ctor() override;
    void onViewDidAppear(bool animated) override;
    void btnTranfer_Clicked(const kv::ObjectPtr& sender);

    // The receiver's name as typed, in the words the first phase sends.
    virtual kv::Dictionary nameArguments() const = 0;

    bool setOutlet(const std::string& name, const kv::ObjectPtr& object) override;
    Action actionForName(const std::string& name) override;

protected:
    std::shared_ptr<WETransferIBANViewController> screen() const;
    // One name field: its length, its placeholder, the page as its handler.
    void prepareName(const std::shared_ptr<GTTextField>& field, uint32_t maxLength, const char* placeholderKey);
    // The screen's validators between the source and the amount, in order.
    virtual void includeValidators() = 0;
    virtual const char* titleKey() const = 0;
    void includeEmpty(const kv::ObjectPtr& field, const char* key);

private:
    void chooseSource();
};

// RTGS: first and last name, 24 characters each.
class WETransferRTGViewPageA : public WETransferIBANViewPageA {
public:
    std::shared_ptr<GTTextField> txtNameFrst;
    std::shared_ptr<GTTextField> txtNameLast;

    void ctor() override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;
    kv::Dictionary nameArguments() const override;
    bool setOutlet(const std::string& name, const kv::ObjectPtr& object) override;

protected:
    void includeValidators() override;
    const char* titleKey() const override { return "HT.TransferRTG"; }
};

// ACH: one name of 32 characters.
class WETransferACHViewPageA : public WETransferIBANViewPageA {
public:
    std::shared_ptr<GTTextField> txtName;

    void ctor() override;
    kv::Dictionary nameArguments() const override;
    bool setOutlet(const std::string& name, const kv::ObjectPtr& object) override;

protected:
    void includeValidators() override;
    const char* titleKey() const override { return "HT.TransferACH"; }
};
