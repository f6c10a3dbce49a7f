#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class OMDeposit;
class WEIbanViewController;

// The IBAN lookup's form: a deposit number and the search button. The
// number is looked up through a deposit made for the lookup alone, which
// never reaches the deposit list.
class WEIbanView : public VWFormViewOf<WEIbanViewController>, public DTChangeEventHandler {
public:
    std::shared_ptr<GTTextField> txtDposNumber;

    std::shared_ptr<kv::ui::Button> btnSearch;

    void ctor() override;
    void btnSearch_Clicked(const kv::ObjectPtr& sender);

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    // The deposit of the latest lookup (shared by every page).
    static std::shared_ptr<OMDeposit> lookedUpDeposit();

    const kv::ui::Connections& connections() const override;
};
