/*
 * Declares the page whose three outlets back the fields the shared credential screen reads through
 * OldField, NewField and NeoField. Each stays null until its outlet is bound.
 */
#pragma once

#include "src/Wapp/Viewers/Shared/WECredentialViewPage.h"

// The credential form's page (object 1 of "WESettingsViewPage").
class WESettingzViewPage : public WECredentialViewPage {
public:
    std::shared_ptr<GTTextField> txtOldSetting;
    std::shared_ptr<GTTextField> txtNewSetting;
    std::shared_ptr<GTTextField> txtNeoSetting;

    std::shared_ptr<GTTextField> OldField() const override { return txtOldSetting; }
    std::shared_ptr<GTTextField> NewField() const override { return txtNewSetting; }
    std::shared_ptr<GTTextField> NeoField() const override { return txtNeoSetting; }

    const kv::ui::Connections& connections() const override;
};
