#include "src/Wapp/Viewers/Settings/WEChangePinViewPage.h"

bool WEChangePinViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "txtOldPin") return assignOutlet(txtOldPin, object);
    if (name == "txtNewPin") return assignOutlet(txtNewPin, object);
    if (name == "txtNeoPin") return assignOutlet(txtNeoPin, object);
    return WECredentialViewPage::setOutlet(name, object);
}
