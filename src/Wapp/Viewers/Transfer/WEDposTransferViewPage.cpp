/*
 * Lists the hub's transfer kinds as menu entries. Each entry has a button name, a title key, an
 * icon and a factory that builds that transfer's screen from the hub's deposit. The RTGS and ACH
 * entries also carry a service name. ctor moves the visible buttons up over hidden ones and shows
 * the help footer item.
 */
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewController.h"

const std::vector<WEDposTransferViewPage::Entry>& WEDposTransferViewPage::Entries() {
    // This is a function-local static, so the table is built once, on the first call, and shared
    // after that.
    static const std::vector<Entry> entries{
        {"btnTransferNFT", "Button.TransferNFT", "ico-transfer.png",
         [](WEDposTransferViewController& hub) { return WETransferNFTViewController::initWithSource(hub.Deposit()); }},
        {"btnTransferSOT", "Button.TransferSOT", "ico-standingorder.png",
         [](WEDposTransferViewController& hub) { return WETransferSOTViewController::initWithSource(hub.Deposit()); }},
        {"btnTransferRTG", "Button.TransferRTG", "ico-transfer.png",
         [](WEDposTransferViewController& hub) { return WETransferRTGViewController::initWithSource(hub.Deposit()); },
         nullptr, nullptr, "RTGSServiceIsAvailable"},
        {"btnTransferACH", "Button.TransferACH", "ico-transfer.png",
         [](WEDposTransferViewController& hub) { return WETransferACHViewController::initWithSource(hub.Deposit()); },
         nullptr, nullptr, "ACHServiceIsAvailable"},
    };
    return entries;
}

void WEDposTransferViewPage::ctor() {
    WEMenuPageOf::ctor();
    // The shown buttons close up, in table order.
    const auto& all = buttons();
    // Measuring the spacing needs the first two buttons. With fewer buttons, or a null among the
    // first two, the loaded layout stays as it is and the footer item is not shown either.
    if (all.size() < 2 || !all[0] || !all[1]) return;
    double top = all[0]->frame().origin.y;
    // The step is the gap between the first two loaded positions. For example, buttons at y 20 and
    // 70 give a step of 50, so the visible buttons go to 20, 70, 120 and so on.
    const double step = all[1]->frame().origin.y - top;
    for (const auto& button : all) {
        // Hidden and null buttons take no slot. If the RTGS button is hidden, the ACH button moves
        // into its place.
        if (!button || button->isHidden()) continue;
        auto frame = button->frame();
        frame.origin.y = top;
        button->setFrame(frame);
        top += step;
    }
    if (auto hub = screen()) VWBaseViewController::showItem(hub->MyFooterItemD(), "ico_about.png");
}

KV_UI_REGISTER_CLASS(WEDposTransferViewPage);
