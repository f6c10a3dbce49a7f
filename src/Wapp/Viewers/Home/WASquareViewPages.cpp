#include "src/Wapp/Viewers/Home/WASquareViewPages.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "src/Wapp/Viewers/WERoutes.h"

#include "halvik/Extenders/Extender.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Home/WASquareRows.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewController.h"

void WASquareMenuPage::onViewWillAppear(bool animated) {
    VWFormView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey(viewNameKey()));
}

void WASquareMenuPage::setUpButtons(std::initializer_list<ButtonSpec> buttons) {
    auto weak = weakSelf(this);
    for (const auto& b : buttons) {
        if (!b.button) continue;
        b.button->setText(CELocalizedText::textForKey(b.caption));
        b.button->setIcon(b.icon);
        b.button->setOnClicked([weak](const std::shared_ptr<GTButton>& tapped) {
            if (auto page = weak.lock()) page->clicked(tapped);
        });
    }
}

void WASquareMenuPage::push(const std::shared_ptr<kv::ui::ViewController>& screen) const {
    if (auto nav = WASquareRows::navigation()) nav->pushViewController(screen, true);
}

void WASquareViewPageA::onViewDidLoad() {
    WASquareMenuPage::onViewDidLoad();
    if (!lblWelcome) return;
    lblWelcome->setText(CELocalizedText::textForKey("Square.Welcome"));
    lblWelcome->setTextAlignment(kv::ui::TextAlignment::Natural);
}

const kv::ui::Connections& WASquareViewPageA::connections() const {
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("lblWelcome", &WASquareViewPageA::lblWelcome),
                                           });
    return table;
}

void WASquareViewPageE::onViewDidLoad() {
    WASquareMenuPage::onViewDidLoad();
    setUpButtons({{btnTransfer, "Button.Transfer", "ico-transfer.png"},
                  {btnInfoDesk, "Button.InfoDesk", "ico-periodics.png"},
                  {btnTransactions, "Button.Transactions", "ico-list.png"},
                  {btnSettings, "Button.Settings", "ico-card.png"}});
}

void WASquareViewPageE::clicked(const std::shared_ptr<GTButton>& button) {
    if (button == btnTransfer) push(WERoutes::transfers());
    else if (button == btnInfoDesk) push(WERoutes::infoDesk());
    else if (button == btnTransactions) push(std::make_shared<WETransactionsViewController>());
    else if (button == btnSettings) push(WERoutes::settings());
}

const kv::ui::Connections& WASquareViewPageE::connections() const {
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnTransfer", &WASquareViewPageE::btnTransfer),
                                               kv::ui::outlet("btnInfoDesk", &WASquareViewPageE::btnInfoDesk),
                                               kv::ui::outlet("btnSettings", &WASquareViewPageE::btnSettings),
                                               kv::ui::outlet("btnTransactions", &WASquareViewPageE::btnTransactions),
                                           });
    return table;
}

void WASquareViewPageF::onViewDidLoad() {
    WASquareMenuPage::onViewDidLoad();
    setUpButtons({{btnBillings, "Button.Billings", "ico-card.png"},
                  {btnPayments, "Button.Payments", "ico-card.png"},
                  {btnShopings, "Button.Shopings", "ico-card.png"}});
}

void WASquareViewPageF::clicked(const std::shared_ptr<GTButton>& button) {
    if (button == btnBillings || button == btnPayments) {
        if (OMCardRepository::Current()->count() == 0) {
            UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("Payment.NoCard"))->show();
            return;
        }
        if (button == btnBillings) push(WERoutes::billings());
        else push(WERoutes::payments());
    } else if (button == btnShopings) {
        // The payment history opens with or without a card.
        push(WERoutes::shopings());
    }
}

const kv::ui::Connections& WASquareViewPageF::connections() const {
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnBillings", &WASquareViewPageF::btnBillings),
                                               kv::ui::outlet("btnPayments", &WASquareViewPageF::btnPayments),
                                               kv::ui::outlet("btnShopings", &WASquareViewPageF::btnShopings),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WASquareViewPageA);
KV_UI_REGISTER_CLASS(WASquareViewPageE);
KV_UI_REGISTER_CLASS(WASquareViewPageF);
