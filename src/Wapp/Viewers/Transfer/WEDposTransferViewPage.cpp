#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewController.h"

namespace {

// A missing switch reads as off.
bool switchedOn(const char* key) { return CERegistry::Current()->getRegistryKeyValueForKeyName(key).asBool(); }

}  // namespace

void WEDposTransferViewPage::ctor() {
    auto weak = weakSelf(this);
    const struct {
        std::shared_ptr<GTButton>& button;
        const char* caption;
        const char* icon;
    } buttons[] = {
        {btnTransferNFT, "Button.TransferNFT", "ico-transfer.png"},
        {btnTransferSOT, "Button.TransferSOT", "ico-standingorder.png"},
        {btnTransferRTG, "Button.TransferRTG", "ico-transfer.png"},
        {btnTransferACH, "Button.TransferACH", "ico-transfer.png"},
    };
    for (const auto& b : buttons) {
        b.button->setText(CELocalizedText::textForKey(b.caption));
        b.button->setIcon(b.icon);
        b.button->setOnClicked([weak](const std::shared_ptr<GTButton>& tapped) {
            if (auto page = weak.lock()) page->clicked(tapped);
        });
    }
    btnTransferRTG->setHidden(!switchedOn("RTGSServiceIsAvailable"));
    btnTransferACH->setHidden(!switchedOn("ACHServiceIsAvailable"));
    // The shown buttons close up, in table order.
    double top = btnTransferNFT->frame().origin.y;
    const double step = btnTransferSOT->frame().origin.y - top;
    for (const auto& b : buttons) {
        if (b.button->isHidden()) continue;
        auto frame = b.button->frame();
        frame.origin.y = top;
        b.button->setFrame(frame);
        top += step;
    }
    if (auto screen = MyViewController()) VWBaseViewController::showItem(screen->MyFooterItemD(), "ico_about.png");
}

void WEDposTransferViewPage::clicked(const std::shared_ptr<GTButton>& button) {
    auto hub = screen();
    auto nav = hub ? hub->navigationController() : nullptr;
    if (!nav) return;
    if (button == btnTransferNFT)
        nav->pushViewController(WETransferNFTViewController::initWithSource(hub->Deposit()), true);
    if (button == btnTransferSOT)
        nav->pushViewController(WETransferSOTViewController::initWithSource(hub->Deposit()), true);
    if (button == btnTransferRTG)
        nav->pushViewController(WETransferRTGViewController::initWithSource(hub->Deposit()), true);
    if (button == btnTransferACH)
        nav->pushViewController(WETransferACHViewController::initWithSource(hub->Deposit()), true);
}

const kv::ui::Connections& WEDposTransferViewPage::connections() const {
    using Page = WEDposTransferViewPage;
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnTransferNFT", &Page::btnTransferNFT),
                                               kv::ui::outlet("btnTransferSOT", &Page::btnTransferSOT),
                                               kv::ui::outlet("btnTransferRTG", &Page::btnTransferRTG),
                                               kv::ui::outlet("btnTransferACH", &Page::btnTransferACH),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WEDposTransferViewPage);
