#pragma once

#include <vector>

#include "src/Wapp/Viewers/Shared/WEMenuPage.h"

class WEDposTransferViewController;

// The hub's page: one button per kind of transfer out of a deposit; the RTGS
// and ACH buttons only while their services are switched on.
class WEDposTransferViewPage : public WEMenuPageOf<WEDposTransferViewPage, WEDposTransferViewController> {
public:
    static const std::vector<Entry>& Entries();

    void ctor() override;
};
