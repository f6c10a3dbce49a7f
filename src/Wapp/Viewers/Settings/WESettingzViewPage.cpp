/*
 * Binds the credential form's three text fields by outlet name, on top of the shared credential
 * page's connections, building the table once. It then registers the page class so a layout can
 * name it.
 */
#include "src/Wapp/Viewers/Settings/WESettingzViewPage.h"

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& WESettingzViewPage::connections() const {
    static const kv::ui::Connections table(WECredentialViewPage::connections(),
                                           {
                                               kv::ui::outlet("txtOldSetting", &WESettingzViewPage::txtOldSetting),
                                               kv::ui::outlet("txtNewSetting", &WESettingzViewPage::txtNewSetting),
                                               kv::ui::outlet("txtNeoSetting", &WESettingzViewPage::txtNeoSetting),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WESettingzViewPage);
