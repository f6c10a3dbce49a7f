#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/View/Gadgets/GTIbanTextField.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/Wapp/Viewers/Transfer/WETransferFormPage.h"

// The form of a transfer to another bank's account: the source (home-currency
// deposits only), the IBAN, the receiver's name fields of the screen, the
// amount, and the transfer button.
class WETransferIBANViewPageA : public WETransferFormPage {
public:
    std::shared_ptr<GTIbanTextField> txtTarget;

    // The receiver's name as typed, in the words the first phase sends.
    virtual kv::Dictionary nameArguments() const = 0;
    // Each name field's name as the customer reads it, with its text.
    virtual std::vector<std::pair<std::string, std::string>> typedNames() const = 0;

    const kv::ui::Connections& connections() const override;

protected:
    // One name field: its length, its placeholder, the page as its handler.
    void prepareName(const std::shared_ptr<GTTextField>& field, uint32_t maxLength, const char* placeholderKey);
    void prepareTarget() override;
    void includeValidatorsAfterSource() override;
    std::vector<CETitleValuePtr> sourceDeposits() const override;
    // The screen's validators after the target's, the amount's among them, in order.
    virtual void includeValidators() = 0;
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
    std::vector<std::pair<std::string, std::string>> typedNames() const override;
    const kv::ui::Connections& connections() const override;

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
    std::vector<std::pair<std::string, std::string>> typedNames() const override;
    const kv::ui::Connections& connections() const override;

protected:
    void includeValidators() override;
    const char* titleKey() const override { return "HT.TransferACH"; }
};
