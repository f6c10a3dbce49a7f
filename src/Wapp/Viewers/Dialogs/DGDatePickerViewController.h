#pragma once

#include <functional>
#include <optional>

#include "platform/foundation/Date.h"
#include "src/View/VWPageOf.h"

#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewPage.h"

// A modal dialog that picks a day of the Persian calendar on three wheels
// and hands it, at the present time of day, to its handler on "Done". Back
// closes it without a word.
class DGDatePickerViewController : public VWFormViewControllerOf<DGDatePickerViewPage> {
public:
    using Handler = std::function<void(const kv::Date&)>;

    // No date: today.
    DGDatePickerViewController(std::optional<kv::Date> date, Handler handler);

    const kv::Date& date() const { return date_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

private:
    Handler handler_;
    kv::Date date_;
};
