#include "src/Wapp/Viewers/Transfer/WETransferViewPage.h"

#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/WERoutes.h"

void WETransferViewPage::ctor() {
    auto weak = std::weak_ptr<WETransferViewPage>(std::dynamic_pointer_cast<WETransferViewPage>(self()));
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

bool WETransferViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& object) {
    if (name == "btnDposTransfer") return assignOutlet(btnDposTransfer, object);
    if (name == "btnCardTransfer") return assignOutlet(btnCardTransfer, object);
    if (name == "btnTConstraints") return assignOutlet(btnTConstraints, object);
    return VWFormView::setOutlet(name, object);
}
