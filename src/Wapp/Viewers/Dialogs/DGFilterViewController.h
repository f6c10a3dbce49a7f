#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Dialogs/DGFilterViewPage.h"

// What the two list filters share: a date range, an amount range and one
// deposit. "Done" with at least one criterion filled closes the dialog and
// hands its opener a dictionary of the filled criteria only: "MinDate" and
// "MaxDate" as Persian yyyymmdd texts, "MinAmount" and "MaxAmount" as exact
// decimals, and the chosen deposit under the dialog's key.
class DGFilterViewController : public VWFormViewControllerOf<DGFilterViewPage> {
public:
    const std::optional<kv::Date>& MinDate() const { return minDate_; }
    const std::optional<kv::Date>& MaxDate() const { return maxDate_; }
    const OMDepositPtr& Deposit() const { return deposit_; }

    // The filled criteria (none filled: an empty dictionary).
    kv::Dictionary result() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    // Opens the date picker for the first (max false) or the last day.
    void openDatePicker(bool max);
    // Opens the deposit chooser.
    void openChooser();

protected:
    struct Kind {
        const char* pageLayout;    // "DGFilterIEViewPage"
        const char* chooserTitle;  // the deposit gadget's title key
        const char* chooserName;   // the chooser's title key
        const char* resultKey;     // "Target" or "Deposit"
    };
    explicit DGFilterViewController(Kind kind) : kind_(kind) {}

private:
    // What the date picker's handler does with the picked day.
    void minDatePicked(const kv::Date& date);
    void maxDatePicked(const kv::Date& date);
    // What the chooser's selection does: the deposit, and its currency for both amounts.
    void depositChosen(const CETitleValuePtr& item);
    bool anyFilled() const;

    Kind kind_;
    std::optional<kv::Date> minDate_;
    std::optional<kv::Date> maxDate_;
    OMDepositPtr deposit_;
};
