#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"

#include <cstdio>

#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Dialogs/DGPersianWheels.h"

namespace {
std::string twoDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}
}  // namespace

void DGCardSecurityViewPage::setExpiresAtWithYear(int year, int month) {
    expiresAtY_ = std::to_string(year);
    expiresAtM_ = twoDigits(month);
}

std::string DGCardSecurityViewPage::ExpiresAt() const {
    return (expiresAtY_.size() > 2 ? expiresAtY_.substr(2) : expiresAtY_) + expiresAtM_;
}

int DGCardSecurityViewPage::numberOfComponentsInPickerView(kv::ui::PickerView&) { return 2; }

int DGCardSecurityViewPage::pickerViewNumberOfRowsInComponent(kv::ui::PickerView&, int component) {
    if (component == 0) return DGPersianWheels::kYearRows;
    return component == 1 ? static_cast<int>(DateExtender::persianMonths().size()) : 0;
}

std::shared_ptr<kv::ui::View> DGCardSecurityViewPage::pickerViewViewForRow(kv::ui::PickerView&, int row, int component,
                                                                           const std::shared_ptr<kv::ui::View>&) {
    if (component == 0) return DGPersianWheels::rowView(DGPersianWheels::numberText(DGPersianWheels::yearOfRow(row)));
    const auto months = DateExtender::persianMonths();
    return DGPersianWheels::rowView(row >= 0 && row < static_cast<int>(months.size()) ? months[row] : "");
}

void DGCardSecurityViewPage::pickerViewDidSelectRow(kv::ui::PickerView&, int row, int component) {
    if (component == 0) expiresAtY_ = std::to_string(DGPersianWheels::yearOfRow(row));
    if (component == 1) expiresAtM_ = twoDigits(row + 1);
}

bool DGCardSecurityViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "txtPIN") return assignOutlet(txtPIN, object);
    if (name == "txtCVV") return assignOutlet(txtCVV, object);
    if (name == "pcvEXD") return assignOutlet(pcvEXD, object);
    if (name == "lblEXD") return assignOutlet(lblEXD, object);
    return VWFormView::setOutlet(name, object);
}
