#pragma once

#include <memory>
#include <string>

#include "src/View/Gadgets/GTButton.h"
#include "src/View/Gadgets/GTCheckBox.h"
#include "src/View/VWFormView.h"

// The settings menu's page (object 0 of "WESettingsViewPage").
class WESettingsViewPage : public VWFormView {
public:
    std::shared_ptr<GTButton> btnChangeUsername;
    std::shared_ptr<GTButton> btnChangePassword;
    std::shared_ptr<GTButton> btnChangeDpostPIN;
    std::shared_ptr<GTButton> btnRestore;
    std::shared_ptr<GTCheckBox> cbxAutoExchange;

    void ctor() override;
    const kv::ui::Connections& connections() const override;

private:
    // The one closure of the three credential buttons.
    void credentialClicked(const std::shared_ptr<GTButton>& button);
};
