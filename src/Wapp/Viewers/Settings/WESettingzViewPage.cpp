#include "src/Wapp/Viewers/Settings/WESettingzViewPage.h"

bool WESettingzViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "txtOldSetting") return assignOutlet(txtOldSetting, object);
    if (name == "txtNewSetting") return assignOutlet(txtNewSetting, object);
    if (name == "txtNeoSetting") return assignOutlet(txtNeoSetting, object);
    return WECredentialViewPage::setOutlet(name, object);
}
