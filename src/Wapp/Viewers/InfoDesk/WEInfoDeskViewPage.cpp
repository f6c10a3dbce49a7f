#include "src/Wapp/Viewers/InfoDesk/WEInfoDeskViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWBaseViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoListViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateListViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEIbanViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEPlanListViewControllers.h"

void WEInfoDeskViewPage::ctor() {
    struct Entry {
        const std::shared_ptr<GTButton>& button;
        const char* key;
        const char* icon;
    };
    const Entry entries[] = {
        {btnCurrencyRate, "Button.CurrencyRate", "ico-currencyrate.png"},
        {btnInterestPlan, "Button.InterestPlan", "ico-interest.png"},
        {btnLoanPlan, "Button.LoanPlan", "ico-loanplan.png"},
        {btnBranchInfo, "Button.BranchInfo", "ico-branchinfo.png"},
        {btnIban, "Button.IBAN", "ico-iban.png"},
    };
    auto weak = kv::weakSelf(this);
    for (const auto& entry : entries) {
        if (!entry.button) continue;
        entry.button->setText(CELocalizedText::textForKey(entry.key));
        entry.button->setIcon(entry.icon);
        entry.button->setOnClicked([weak](const std::shared_ptr<GTButton>& clicked) {
            if (auto page = weak.lock()) page->openFor(clicked);
        });
    }
}

void WEInfoDeskViewPage::openFor(const std::shared_ptr<GTButton>& clicked) {
    std::shared_ptr<kv::ui::ViewController> next;
    if (clicked == btnCurrencyRate) next = std::make_shared<WECurrencyRateListViewController>();
    else if (clicked == btnInterestPlan) next = std::make_shared<WEInterestPlanListViewController>();
    else if (clicked == btnLoanPlan) next = std::make_shared<WELoanPlanListViewController>();
    else if (clicked == btnBranchInfo) next = std::make_shared<WEBranchInfoListViewController>();
    else if (clicked == btnIban) next = std::make_shared<WEIbanViewController>();
    auto screen = MyViewController();
    auto nav = screen ? screen->navigationController() : nullptr;
    if (next && nav) nav->pushViewController(next, true);
}

const kv::ui::Connections& WEInfoDeskViewPage::connections() const {
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnCurrencyRate", &WEInfoDeskViewPage::btnCurrencyRate),
                                               kv::ui::outlet("btnInterestPlan", &WEInfoDeskViewPage::btnInterestPlan),
                                               kv::ui::outlet("btnLoanPlan", &WEInfoDeskViewPage::btnLoanPlan),
                                               kv::ui::outlet("btnBranchInfo", &WEInfoDeskViewPage::btnBranchInfo),
                                               kv::ui::outlet("btnIban", &WEInfoDeskViewPage::btnIban),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WEInfoDeskViewPage);
