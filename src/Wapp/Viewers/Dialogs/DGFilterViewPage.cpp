#include "src/Wapp/Viewers/Dialogs/DGFilterViewPage.h"

bool DGFilterViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "btnMinDate") return (btnMinDate = std::dynamic_pointer_cast<GTDatePicker>(object)) != nullptr;
    if (name == "btnMaxDate") return (btnMaxDate = std::dynamic_pointer_cast<GTDatePicker>(object)) != nullptr;
    if (name == "txtMinAmount") return (txtMinAmount = std::dynamic_pointer_cast<GTAmountCurrency>(object)) != nullptr;
    if (name == "txtMaxAmount") return (txtMaxAmount = std::dynamic_pointer_cast<GTAmountCurrency>(object)) != nullptr;
    if (name == "btnTarget" || name == "btnSource")
        return (btnDeposit = std::dynamic_pointer_cast<GTChooser>(object)) != nullptr;
    return VWFormView::setOutlet(name, object);
}
