#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class DGCardSecurityViewController;

// The card security dialog's page: the card it is for, the card's second
// PIN, its CVV2 and the expiry year and month on two wheels. What it holds stays in memory.
class DGCardSecurityViewPage : public VWFormViewOf<DGCardSecurityViewController>,
                               public kv::ui::PickerViewDataSource,
                               public kv::ui::PickerViewDelegate {
public:
    std::shared_ptr<kv::ui::Label> lblCard;  // which card the secrets are for
    std::shared_ptr<GTTextField> txtPIN;
    std::shared_ptr<GTTextField> txtCVV;
    std::shared_ptr<kv::ui::PickerView> pcvEXD;
    std::shared_ptr<kv::ui::Label> lblEXD;

    void setExpiresAtWithYear(int year, int month);
    // The last two digits of the year and the two-digit month ("9305").
    std::string ExpiresAt() const;

    int numberOfComponentsInPickerView(kv::ui::PickerView& pickerView) override;
    int pickerViewNumberOfRowsInComponent(kv::ui::PickerView& pickerView, int component) override;
    std::shared_ptr<kv::ui::View> pickerViewViewForRow(kv::ui::PickerView& pickerView, int row, int component,
                                                       const std::shared_ptr<kv::ui::View>& reusingView) override;
    void pickerViewDidSelectRow(kv::ui::PickerView& pickerView, int row, int component) override;
    double pickerViewWidthForComponent(kv::ui::PickerView& pickerView, int component) override { return 145; }
    double pickerViewRowHeightForComponent(kv::ui::PickerView& pickerView, int component) override { return 45; }

    const kv::ui::Connections& connections() const override;

private:
    std::string expiresAtY_;
    std::string expiresAtM_;
};
