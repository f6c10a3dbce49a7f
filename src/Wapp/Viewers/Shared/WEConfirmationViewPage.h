#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class WEConfirmationViewController;
class ZNBaseValidator;

// The page of the transfer confirmation dialog: what is about to move (source,
// target, the target owner's name, the amount) and the code fields the first
// phase demanded: A the second password, B the one-time password, C the
// ticket. The codes are secret digits: secure entry, digits only.
class WEConfirmationViewPage : public VWFormViewOf<WEConfirmationViewController> {
public:
    std::shared_ptr<kv::ui::Label> lblSourceNumber;
    std::shared_ptr<kv::ui::Label> lblTargetNumber;
    std::shared_ptr<kv::ui::Label> lblTargetName;
    std::shared_ptr<kv::ui::Label> lblAmount;
    std::shared_ptr<kv::ui::Label> lblSourceNumberLabel;
    std::shared_ptr<kv::ui::Label> lblTargetNumberLabel;
    std::shared_ptr<kv::ui::Label> lblTargetNameLabel;
    std::shared_ptr<kv::ui::Label> lblAmountLabel;
    std::shared_ptr<GTTextField> txtSecurityCodeA;
    std::shared_ptr<GTTextField> txtSecurityCodeB;
    std::shared_ptr<GTTextField> txtSecurityCodeC;

    // Fills the page from the dialog's transaction and adds the dialog's
    // validators (one per code field, enabled only when its code is demanded).
    void ctor() override;

    void btnOK_Clicked(const kv::ObjectPtr& sender);
    void btnCancel_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

private:
    void localiseCaptions();
};
