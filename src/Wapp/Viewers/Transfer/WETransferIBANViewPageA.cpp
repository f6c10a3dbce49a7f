/*
 * Builds the form pages of the IBAN transfers. The shared base adds the IBAN field, its empty
 * check and its IBAN check, and limits the source list to home-currency deposits. The RTGS page
 * adds first- and last-name fields of 24 characters each and a help footer item. The ACH page adds
 * one name field of 32 characters. Each page turns its names into command arguments and into
 * label-and-text pairs for the screen's text check.
 */
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewPageA.h"

#include "platform/ui/ClassRegistry.h"
#include "plavet/Validation/ZNIbanValidator.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"

void WETransferIBANViewPageA::prepareName(const std::shared_ptr<GTTextField>& field, uint32_t maxLength,
                                          const char* placeholderKey) {
    // Besides the handler and the length limit, the localized placeholder is set here; typedNames
    // later reads it back as the field's label.
    field->setTextFieldEventHandler(sharedSelf(this));
    field->TextCoeur()->setMaxTextLength(maxLength);
    field->TextCoeur()->setPlaceholder(CELocalizedText::textForKey(placeholderKey));
}

// WETransferFormPage::ctor calls this before its screen check, so the IBAN field always gets its
// handler.
void WETransferIBANViewPageA::prepareTarget() { txtTarget->setTextFieldEventHandler(sharedSelf(this)); }

void WETransferIBANViewPageA::includeValidatorsAfterSource() {
    // The checks are included in this order: empty IBAN, IBAN format, then the subclass's own.
    includeEmpty(txtTarget, "Transfer.Validation.Target.IBAN");
    // Money sent to a mistyped account number is gone: a short IBAN or one
    // whose check digits are wrong never reaches the bank.
    if (auto owner = screen()) {
        owner->includeValidator(std::make_shared<ZNIbanValidator>(
            txtTarget, CELocalizedText::textForKey("Transfer.Validation.Target.IBAN.Invalid")));
    }
    includeValidators();
}

std::vector<CETitleValuePtr> WETransferIBANViewPageA::sourceDeposits() const {
    // Only "IRR" deposits are listed, matching the amount's default currency set in
    // WETransferFormPage::ctor.
    return OMDepositRepository::Current()->getAsSourceFilteredByCurrency(
        OMCurrencyRepository::Current()->getBySign("IRR"));
}

const kv::ui::Connections& WETransferIBANViewPageA::connections() const {
    // Chaining WETransferFormPage's table keeps the source, amount and button outlets and actions
    // bound as well.
    static const kv::ui::Connections table(WETransferFormPage::connections(),
                                           {kv::ui::outlet("txtTarget", &WETransferIBANViewPageA::txtTarget)});
    return table;
}

void WETransferRTGViewPageA::ctor() {
    // The name fields are prepared before the base ctor, which then adds all the checks, including
    // those on the names.
    prepareName(txtNameFrst, 24, "Transfer.RTG.NameFrst");
    prepareName(txtNameLast, 24, "Transfer.RTG.NameLast");
    WETransferIBANViewPageA::ctor();
}

void WETransferRTGViewPageA::includeValidators() {
    // The RTGS order is amount, first name, last name. ACH checks the name before the amount.
    includeEmpty(txtAmount, "Transfer.Validation.Amount");
    includeEmpty(txtNameFrst, "Transfer.Validation.NameFrst");
    includeEmpty(txtNameLast, "Transfer.Validation.NameLast");
}

void WETransferRTGViewPageA::customize() {
    WETransferIBANViewPageA::customize();
    // Footer item D gets the about icon; onFooterItemClicked opens help for it.
    if (auto owner = screen()) VWBaseViewController::showItem(owner->MyFooterItemD(), "ico_about.png");
}

void WETransferRTGViewPageA::onFooterItemClicked(unsigned tag) {
    WETransferIBANViewPageA::onFooterItemClicked(tag);
    if (tag == VWBaseViewController::kFooterItemHelp) WAHelperViewController::popup("pag_transfer_dpos_rtg");
}

kv::Dictionary WETransferRTGViewPageA::nameArguments() const {
    // An empty field gives an empty string, never a missing argument.
    return {{OMTransferArgs::NameFrst, kv::Value(txtNameFrst->Value().value_or(""))},
            {OMTransferArgs::NameLast, kv::Value(txtNameLast->Value().value_or(""))}};
}

namespace {

std::pair<std::string, std::string> typedName(const GTTextField& field) {
    // Each pair is the placeholder label and the typed text, for example the first-name label with
    // "" when the field is empty.
    return {field.TextCoeur()->placeholder(), field.Value().value_or("")};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> WETransferRTGViewPageA::typedNames() const {
    // The pairs come in first-then-last order.
    return {typedName(*txtNameFrst), typedName(*txtNameLast)};
}

const kv::ui::Connections& WETransferRTGViewPageA::connections() const {
    static const kv::ui::Connections table(WETransferIBANViewPageA::connections(),
                                           {
                                               kv::ui::outlet("txtNameFrst", &WETransferRTGViewPageA::txtNameFrst),
                                               kv::ui::outlet("txtNameLast", &WETransferRTGViewPageA::txtNameLast),
                                           });
    return table;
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
    // ACH sends a single Name argument in place of the RTGS first- and last-name pair.
    return {{OMTransferArgs::Name, kv::Value(txtName->Value().value_or(""))}};
}

std::vector<std::pair<std::string, std::string>> WETransferACHViewPageA::typedNames() const {
    return {typedName(*txtName)};
}

const kv::ui::Connections& WETransferACHViewPageA::connections() const {
    static const kv::ui::Connections table(WETransferIBANViewPageA::connections(),
                                           {kv::ui::outlet("txtName", &WETransferACHViewPageA::txtName)});
    return table;
}

KV_UI_REGISTER_CLASS(WETransferRTGViewPageA);
KV_UI_REGISTER_CLASS(WETransferACHViewPageA);
