/*
 * Gives the shared menu page the information desk's button entries through a static Entries().
 */
#pragma once

#include <vector>

#include "src/Wapp/Viewers/Shared/WEMenuPage.h"

class WEInfoDeskViewController;

// The information desk's five buttons.
class WEInfoDeskViewPage : public WEMenuPageOf<WEInfoDeskViewPage, WEInfoDeskViewController> {
public:
    static const std::vector<Entry>& Entries();
};
