#include "src/Wapp/Viewers/Settings/WEChangePinViewPage.h"

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& WEChangePinViewPage::connections() const {
    static const kv::ui::Connections table(WECredentialViewPage::connections(),
                                           {
                                               kv::ui::outlet("txtOldPin", &WEChangePinViewPage::txtOldPin),
                                               kv::ui::outlet("txtNewPin", &WEChangePinViewPage::txtNewPin),
                                               kv::ui::outlet("txtNeoPin", &WEChangePinViewPage::txtNeoPin),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WEChangePinViewPage);
