/*
 * Lists the information desk menu's entries in a static vector; each entry pairs a button outlet
 * name with its title key, icon and the screen its button opens.
 */
#include "src/Wapp/Viewers/InfoDesk/WEInfoDeskViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoListViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateListViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEIbanViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEInfoDeskViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEPlanListViewControllers.h"

const std::vector<WEInfoDeskViewPage::Entry>& WEInfoDeskViewPage::Entries() {
    // Built on the first call and then kept, so every caller shares one list.
    static const std::vector<Entry> entries{
        {"btnCurrencyRate", "Button.CurrencyRate", "ico-currencyrate.png",
         screenOf<WECurrencyRateListViewController>()},
        {"btnInterestPlan", "Button.InterestPlan", "ico-interest.png", screenOf<WEInterestPlanListViewController>()},
        {"btnLoanPlan", "Button.LoanPlan", "ico-loanplan.png", screenOf<WELoanPlanListViewController>()},
        {"btnBranchInfo", "Button.BranchInfo", "ico-branchinfo.png", screenOf<WEBranchInfoListViewController>()},
        {"btnIban", "Button.IBAN", "ico-iban.png", screenOf<WEIbanViewController>()},
    };
    return entries;
}

// Registered so the page can be created by its class name.
KV_UI_REGISTER_CLASS(WEInfoDeskViewPage);
