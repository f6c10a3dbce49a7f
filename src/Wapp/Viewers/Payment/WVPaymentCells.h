#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"
#include "plavet/UX/UXButton.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/Gadgets/GTButton.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/Gadgets/GTTextField.h"

class WVPaymentElementAdapter;
class WVTitleAdapter;

// A row of the catalogue's group and profile levels: one title button, which
// opens the row's node at its level.
class WVProfileViewCell : public kv::ui::TableViewCell {
public:
    std::shared_ptr<GTButton> btnTitle;

    // The level's adapter and the row the cell shows now.
    void setRow(const std::shared_ptr<WVTitleAdapter>& adapter, size_t row) {
        adapter_ = adapter;
        row_ = row;
    }

    void btnTitle_Clicked(const kv::ObjectPtr& sender);
    const kv::ui::Connections& connections() const override;

private:
    std::weak_ptr<WVTitleAdapter> adapter_;
    size_t row_ = 0;
};

// A row of a profile's form: a value, the fixed amount, the card or the pay
// button (each kind uses its own outlet).
class WVElementViewCell : public kv::ui::TableViewCell {
public:
    std::shared_ptr<GTTextField> txtValue;
    std::shared_ptr<GTAmountCurrency> txtAmount;
    std::shared_ptr<GTChooser> btnSource;
    std::shared_ptr<UXButton> btnPayment;

    std::shared_ptr<WVPaymentElementAdapter> Adapter() const { return adapter_.lock(); }
    void setAdapter(const std::shared_ptr<WVPaymentElementAdapter>& adapter) { adapter_ = adapter; }
    // The element a value row takes the value of; none on the other rows.
    const OMPaymentElementPtr& Element() const { return element_; }
    void setElement(OMPaymentElementPtr element) { element_ = std::move(element); }

    void btnSource_Clicked(const kv::ObjectPtr& sender);
    void btnPayment_Clicked(const kv::ObjectPtr& sender);
    const kv::ui::Connections& connections() const override;

private:
    std::weak_ptr<WVPaymentElementAdapter> adapter_;
    OMPaymentElementPtr element_;
};
