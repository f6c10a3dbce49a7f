#pragma once

#include "src/Wapp/Viewers/Shared/WEFormScreen.h"

// The settings menu: the three credential changes, the restore of the
// phone's stored state and the "AutoExchange" switch.
class WESettingsViewController : public WEFormScreen {
public:
    WESettingsViewController() : WEFormScreen("WESettingsViewPage", "HT.Settings", 0) {}

    // Asks first; on yes empties the stored data back to the seed, shuts the
    // session, forgets every card's secrets and the remembered user name, and
    // leaves the customer before an alert without buttons. On a phone whose
    // storage is read-only or full it erases nothing, keeps the session and
    // the user name, and says why in an alert the customer can close.
    static void restoreSettings();
};
