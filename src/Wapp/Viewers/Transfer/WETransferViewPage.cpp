#include "src/Wapp/Viewers/Transfer/WETransferViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/WERoutes.h"

void WETransferViewPage::ctor() {
    auto weak = weakSelf(this);
    const struct {
        std::shared_ptr<GTButton>& button;
        const char* caption;
        const char* icon;
    } buttons[] = {
        {btnDposTransfer, "Button.DposTransfer", "ico-transfer.png"},
        {btnCardTransfer, "Button.CardTransfer", "ico-standingorder.png"},
        {btnTConstraints, "StandingOrder.Report", "ico-list.png"},
    };
    for (const auto& b : buttons) {
        b.button->setText(CELocalizedText::textForKey(b.caption));
        b.button->setIcon(b.icon);
        b.button->setOnClicked([weak](const std::shared_ptr<GTButton>& tapped) {
            if (auto page = weak.lock()) page->clicked(tapped);
        });
    }
}

void WETransferViewPage::clicked(const std::shared_ptr<GTButton>& button) {
    auto screen = MyViewController();
    auto nav = screen ? screen->navigationController() : nullptr;
    if (!nav) return;
    if (button == btnDposTransfer) {
        if (OMDepositRepository::Current()->count() == 0) {
            UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("Transfer.NoDpos"))->show();
            return;
        }
        nav->pushViewController(WEDposTransferViewController::initWithDeposit(nullptr), true);
    } else if (button == btnCardTransfer) {
        if (OMCardRepository::Current()->count() == 0) {
            UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("Transfer.NoCard"))->show();
            return;
        }
        nav->pushViewController(WECardTransferViewController::initWithSource(nullptr), true);
    } else if (button == btnTConstraints) {
        nav->pushViewController(WERoutes::standingOrder(), true);
    }
}

const kv::ui::Connections& WETransferViewPage::connections() const {
    using Page = WETransferViewPage;
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnDposTransfer", &Page::btnDposTransfer),
                                               kv::ui::outlet("btnCardTransfer", &Page::btnCardTransfer),
                                               kv::ui::outlet("btnTConstraints", &Page::btnTConstraints),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WETransferViewPage);
