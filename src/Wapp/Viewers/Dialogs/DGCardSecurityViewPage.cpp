/*
 * Drives the card security page's two picker wheels, year and month, and keeps the chosen expiry
 * as two strings. Year rows map to years through DGPersianWheels, and month rows show the Persian
 * month names. Choosing a row, or calling setExpiresAtWithYear, fills one or both strings, and
 * ExpiresAt joins them. The outlet table maps the layout's names onto the page's fields, on top of
 * the form view's own connections.
 */
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"

#include <cstdio>

#include "platform/ui/ClassRegistry.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Dialogs/DGPersianWheels.h"

namespace {
// Pads to at least two digits, so 5 gives "05" and 12 gives "12"; larger numbers keep every digit.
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
    // substr(2) drops the first two characters, so "1403" and "05" give "0305". A one- or
    // two-character year is kept whole, and before anything is chosen the result is empty.
    return (expiresAtY_.size() > 2 ? expiresAtY_.substr(2) : expiresAtY_) + expiresAtM_;
}

int DGCardSecurityViewPage::numberOfComponentsInPickerView(kv::ui::PickerView&) { return 2; }

int DGCardSecurityViewPage::pickerViewNumberOfRowsInComponent(kv::ui::PickerView&, int component) {
    if (component == 0) return DGPersianWheels::kYearRows;
    // Any component other than 0 or 1 gets no rows.
    return component == 1 ? static_cast<int>(DateExtender::persianMonths().size()) : 0;
}

std::shared_ptr<kv::ui::View> DGCardSecurityViewPage::pickerViewViewForRow(kv::ui::PickerView&, int row, int component,
                                                                           const std::shared_ptr<kv::ui::View>&) {
    if (component == 0) return DGPersianWheels::rowView(DGPersianWheels::numberText(DGPersianWheels::yearOfRow(row)));
    const auto months = DateExtender::persianMonths();
    // A row outside the month list gets an empty label instead of an out-of-range read.
    return DGPersianWheels::rowView(row >= 0 && row < static_cast<int>(months.size()) ? months[row] : "");
}

void DGCardSecurityViewPage::pickerViewDidSelectRow(kv::ui::PickerView&, int row, int component) {
    // Only the moved wheel updates its half; the other half keeps its last value, which stays
    // empty until chosen or set.
    if (component == 0) expiresAtY_ = std::to_string(DGPersianWheels::yearOfRow(row));
    // Rows are zero-based, so row 0 is stored as month "01".
    if (component == 1) expiresAtM_ = twoDigits(row + 1);
}

const kv::ui::Connections& DGCardSecurityViewPage::connections() const {
    // The function-local static builds the table once, on the first call, and every page shares
    // it.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("lblCard", &DGCardSecurityViewPage::lblCard),
                                               kv::ui::outlet("txtPIN", &DGCardSecurityViewPage::txtPIN),
                                               kv::ui::outlet("txtCVV", &DGCardSecurityViewPage::txtCVV),
                                               kv::ui::outlet("pcvEXD", &DGCardSecurityViewPage::pcvEXD),
                                               kv::ui::outlet("lblEXD", &DGCardSecurityViewPage::lblEXD),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(DGCardSecurityViewPage);
