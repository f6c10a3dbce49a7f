#pragma once

#include <vector>

#include "src/Wapp/Viewers/Shared/WEMenuPage.h"

class WETransferViewController;

// The transfer menu's page: transfers from a deposit, from a card, and the
// standing-order report.
class WETransferViewPage : public WEMenuPageOf<WETransferViewPage, WETransferViewController> {
public:
    static const std::vector<Entry>& Entries();
};
