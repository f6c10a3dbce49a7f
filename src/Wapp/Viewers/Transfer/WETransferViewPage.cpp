/*
 * Supplies the transfer menu's entries to the shared menu page template, and registers the page
 * class by name so a layout can create it.
 */
#include "src/Wapp/Viewers/Transfer/WETransferViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewController.h"
#include "src/Wapp/Viewers/WERoutes.h"

const std::vector<WETransferViewPage::Entry>& WETransferViewPage::Entries() {
    // Each entry names a button outlet, its title key, its icon and how its screen is made. The
    // first two entries also carry a check that the deposit or card repository holds at least one
    // item, plus a further text key. Both are opened with a null source. The static vector is
    // built once, on the first call.
    static const std::vector<Entry> entries{
        {"btnDposTransfer", "Button.DposTransfer", "ico-transfer.png",
         [](WETransferViewController&) { return WEDposTransferViewController::initWithDeposit(nullptr); },
         [] { return OMDepositRepository::Current()->count() > 0; }, "Transfer.NoDpos"},
        {"btnCardTransfer", "Button.CardTransfer", "ico-standingorder.png",
         [](WETransferViewController&) { return WECardTransferViewController::initWithSource(nullptr); },
         [] { return OMCardRepository::Current()->count() > 0; }, "Transfer.NoCard"},
        {"btnTConstraints", "StandingOrder.Report", "ico-list.png", route(WERoutes::standingOrder)},
    };
    return entries;
}

KV_UI_REGISTER_CLASS(WETransferViewPage);
