#pragma once

#include <memory>

#include "src/Wapp/Viewers/Shared/WECredentialScreen.h"

// The credential form of the settings menu: SettingType 0 changes the user
// name, 1 the password, 2 the second password.
class WESettingzViewController : public WECredentialScreen {
public:
    explicit WESettingzViewController(int settingType);
    static std::shared_ptr<WESettingzViewController> initWithSettingType(int settingType) {
        return std::make_shared<WESettingzViewController>(settingType);
    }

    int SettingType() const { return settingType_; }
    const WECredentialKind& Kind() const override;
    // A user name's text names as many names as the phone keeps.
    const char* unknownKey() const override;
    // Builds the type's request from the values as typed and queues it.
    void proceedWithSettingType(int settingType, const std::string& oldSetting, const std::string& newSetting);

protected:
    void proceed(const std::string& oldValue, const std::string& newValue) override {
        proceedWithSettingType(settingType_, oldValue, newValue);
    }
    void changed(const std::string& oldValue, const std::string& newValue) override;
    void changeRefused(const std::string& oldValue, const std::string& newValue) override;

private:
    int settingType_;
    // The user name in flight was already one of a change still unknown.
    bool wasUnconfirmed_ = false;
};
