#pragma once

#include "src/Wapp/Viewers/Shared/WEFormScreen.h"

// The information desk: the menu of the public-information screens.
class WEInfoDeskViewController : public WEFormScreen {
public:
    WEInfoDeskViewController() : WEFormScreen("WEInfoDeskViewPages", "HT.InfoDesk") {}
};
