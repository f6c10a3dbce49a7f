#pragma once

#include <memory>
#include <vector>

#include "src/View/Gadgets/GTCheckBox.h"
#include "src/Wapp/Viewers/Shared/WEMenuPage.h"

class WESettingsViewController;

// The settings menu's page (object 0 of "WESettingsViewPage"): the three
// credential changes, the restore, and the "AutoExchange" switch.
class WESettingsViewPage : public WEMenuPageOf<WESettingsViewPage, WESettingsViewController> {
public:
    std::shared_ptr<GTCheckBox> cbxAutoExchange;

    static const std::vector<Entry>& Entries();

    void ctor() override;
    const kv::ui::Connections& connections() const override;
};
