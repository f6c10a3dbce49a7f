#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class WEPeriodicViewController;

// The periodic-report form: what kind of report, how often, and the add
// button. The duration-size field is part of the layout but never read
// (every report is sent with a size of 1).
class WEPeriodicViewPage : public VWFormViewOf<WEPeriodicViewController> {
public:
    std::shared_ptr<kv::ui::Label> lblDescription;
    std::shared_ptr<GTChooser> btnPeriodicType;
    std::shared_ptr<GTChooser> btnDurationType;
    std::shared_ptr<GTTextField> txtDurationSize;
    std::shared_ptr<kv::ui::Button> btnAdd;

    void ctor() override;
    // A tap on either chooser (the sender): the list of its choices.
    void btnChooser_Clicked(const kv::ObjectPtr& sender);
    void btnAdd_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

private:
    void openChooser(const std::shared_ptr<GTChooser>& chooser, const std::string& block, const std::string& titleKey);
};
