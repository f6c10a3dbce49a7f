#include "src/Wapp/Viewers/Settings/WESettingzViewController.h"

#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Wapp/WAUsername.h"

namespace {

// A failure is looked up in the three credential contexts, the form's own
// first: the others' texts name the wrong credential ("the current user
// name is wrong" for a wrong password).
const WECredentialKind kKinds[] = {
    {"HT.ChangeUsername",
     {"Hint.ChangeUsername.Old", "Hint.ChangeUsername.New", "Hint.ChangeUsername.Neo"},
     {"EVV.ChangeUsername.Old", "EVV.ChangeUsername.New", "EVV.ChangeUsername.Neo"},
     "NotEqual.Username",
     "VLV.ChangeUsername",
     "UsernameMinLength",
     "UsernameMaxLength",
     "Validator.Equality.Username",
     "MsgBox.SettingChanged.Success",
     "MsgBox.SettingChanged.Failure",
     "MsgBox.SettingChanged.Unknown.Username",
     {"changeusername", "changepassword", "changedepositpin"},
     false,
     true},
    {"HT.ChangePassword",
     {"Hint.ChangePassword.Old", "Hint.ChangePassword.New", "Hint.ChangePassword.Neo"},
     {"EVV.ChangePassword.Old", "EVV.ChangePassword.New", "EVV.ChangePassword.Neo"},
     "NotEqual.Password",
     "VLV.ChangePassword",
     "PasswordMinLength",
     "PasswordMaxLength",
     "Validator.Equality.Password",
     "MsgBox.SettingChanged.Success",
     "MsgBox.SettingChanged.Failure",
     "MsgBox.SettingChanged.Unknown.Password",
     {"changepassword", "changeusername", "changedepositpin"},
     false},
    {"HT.ChangeDpostPIN",
     {"Hint.ChangeDpostPIN.Old", "Hint.ChangeDpostPIN.New", "Hint.ChangeDpostPIN.Neo"},
     {"EVV.ChangeDpostPIN.Old", "EVV.ChangeDpostPIN.New", "EVV.ChangeDpostPIN.Neo"},
     "NotEqual.DpostPIN",
     "VLV.ChangeDpostPIN",
     "DpostPinMinLength",
     "DpostPinMaxLength",
     "Validator.Equality.DepositPIN",
     "MsgBox.SettingChanged.Success",
     "MsgBox.SettingChanged.Failure",
     "MsgBox.SettingChanged.Unknown.DpostPIN",
     {"changedepositpin", "changeusername", "changepassword"},
     true},
};

int knownType(int settingType) { return settingType >= 0 && settingType <= 2 ? settingType : 0; }

}  // namespace

WESettingzViewController::WESettingzViewController(int settingType)
    : WECredentialScreen("WESettingsViewPage", kKinds[knownType(settingType)].titleKey, 1),
      settingType_(knownType(settingType)) {}

const WECredentialKind& WESettingzViewController::Kind() const { return kKinds[settingType_]; }

const char* WESettingzViewController::unknownKey() const {
    // The old name and one new one are "both"; a second unknown change to
    // yet another name keeps three.
    if (settingType_ == 0 && WAUsername::namesKept() > 2) return "MsgBox.SettingChanged.Unknown.Username.Several";
    return Kind().unknownKey;
}

void WESettingzViewController::proceedWithSettingType(int settingType, const std::string& oldSetting,
                                                      const std::string& newSetting) {
    EXRequestPtr request;
    switch (settingType) {
        case 1: request = EXRequestFactory::buildChangePasswordRequestForOldValue(oldSetting, newSetting); break;
        case 2: request = EXRequestFactory::buildChangeDepositPinRequestForOldValue(oldSetting, newSetting); break;
        default:
            request = EXRequestFactory::buildChangeUsernameRequestForOldValue(oldSetting, newSetting);
            // Recorded before it goes: should the answer be lost or the app
            // end first, the bank may know the customer by the new name, and
            // a sign-in under it must not be taken for another user's. What
            // the phone cannot record is not sent.
            wasUnconfirmed_ = WAUsername::isUnconfirmed(newSetting);
            if (const DTStorage stored = WAUsername::changeRequested(newSetting); stored != DTStorage::Writable) {
                notSent(stored == DTStorage::Full ? "MsgBox.SettingChanged.NotRecorded.StorageFull"
                                                  : "MsgBox.SettingChanged.NotRecorded.ReadOnly");
                return;
            }
            break;
    }
    send(request);
}

void WESettingzViewController::changed(const std::string& oldValue, const std::string& newValue) {
    if (settingType_ != 0) return;
    // The bank knows the customer by the new name now: the next sign-in under
    // it is the same user, not a new one whose sign-in would wipe the data.
    WAUsername::changed(oldValue, newValue);
}

void WESettingzViewController::changeRefused(const std::string&, const std::string& newValue) {
    if (settingType_ != 0) return;
    // The bank kept the name it had: the new one may be another customer's.
    WAUsername::changeRefused(newValue, wasUnconfirmed_);
}
