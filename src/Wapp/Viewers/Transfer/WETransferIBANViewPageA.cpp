#include "src/Wapp/Viewers/Transfer/WETransferIBANViewPageA.h"

#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWBaseViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"

void WETransferIBANViewPageA::prepareName(const std::shared_ptr<GTTextField>& field, uint32_t maxLength,
                                          const char* placeholderKey) {
    field->setTextFieldEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self()));
    field->TextCoeur()->setMaxTextLength(maxLength);
    field->TextCoeur()->setPlaceholder(CELocalizedText::textForKey(placeholderKey));
}

void WETransferIBANViewPageA::prepareTarget() {
    txtTarget->setTextFieldEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self()));
}

void WETransferIBANViewPageA::includeValidatorsAfterSource() {
    // One typed digit passes: the IBAN's length and check digits are the server's to test.
    includeEmpty(txtTarget, "Transfer.Validation.Target.IBAN");
    includeValidators();
}

std::vector<CETitleValuePtr> WETransferIBANViewPageA::sourceDeposits() const {
    return OMDepositRepository::Current()->getAsSourceFilteredByCurrency(
        OMCurrencyRepository::Current()->getBySign("IRR"));
}

bool WETransferIBANViewPageA::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "txtTarget") return assignOutlet(txtTarget, object);
    return WETransferFormPage::setOutlet(name, object);
}

void WETransferRTGViewPageA::ctor() {
    prepareName(txtNameFrst, 24, "Transfer.RTG.NameFrst");
    prepareName(txtNameLast, 24, "Transfer.RTG.NameLast");
    WETransferIBANViewPageA::ctor();
}

void WETransferRTGViewPageA::includeValidators() {
    includeEmpty(txtAmount, "Transfer.Validation.Amount");
    includeEmpty(txtNameFrst, "Transfer.Validation.NameFrst");
    includeEmpty(txtNameLast, "Transfer.Validation.NameLast");
}

void WETransferRTGViewPageA::customize() {
    WETransferIBANViewPageA::customize();
    if (auto owner = MyViewController()) VWBaseViewController::showItem(owner->MyFooterItemD(), "ico_about.png");
}

void WETransferRTGViewPageA::onFooterItemClicked(unsigned tag) {
    WETransferIBANViewPageA::onFooterItemClicked(tag);
    if (tag == VWBaseViewController::kFooterItemHelp) WAHelperViewController::popup("pag_transfer_dpos_rtg");
}

kv::Dictionary WETransferRTGViewPageA::nameArguments() const {
    return {{"NameFrst", kv::Value(txtNameFrst->Value().value_or(""))},
            {"NameLast", kv::Value(txtNameLast->Value().value_or(""))}};
}

bool WETransferRTGViewPageA::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "txtNameFrst") return assignOutlet(txtNameFrst, object);
    if (name == "txtNameLast") return assignOutlet(txtNameLast, object);
    return WETransferIBANViewPageA::setOutlet(name, object);
}

void WETransferACHViewPageA::ctor() {
    prepareName(txtName, 32, "Transfer.ACH.Name");
    WETransferIBANViewPageA::ctor();
}

void WETransferACHViewPageA::includeValidators() {
    includeEmpty(txtName, "Transfer.Validation.Target.Name");
    includeEmpty(txtAmount, "Transfer.Validation.Amount");
}

kv::Dictionary WETransferACHViewPageA::nameArguments() const {
    return {{"Name", kv::Value(txtName->Value().value_or(""))}};
}

bool WETransferACHViewPageA::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "txtName") return assignOutlet(txtName, object);
    return WETransferIBANViewPageA::setOutlet(name, object);
}
