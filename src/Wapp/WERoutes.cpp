/*
 * Builds the app's screens on request, each call returning a new view controller typed as
 * VWBaseViewController, so callers push or present a screen without including its header. Screens
 * that need no input are made with std::make_shared. Those showing one deposit, card or loan pass
 * the model object to the screen class's own static constructor. WAWapp takes the sign-in screen
 * from here as the root of its navigation stack at launch.
 */
#include "src/Wapp/Viewers/WERoutes.h"

#include "src/Wapp/Viewers/Accounts/WEItemCardViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"
#include "src/Wapp/Viewers/Accounts/WENovaViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEInfoDeskViewController.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"
#include "src/Wapp/Viewers/Payment/WVShopingsViewController.h"
#include "src/Wapp/Viewers/Settings/WEChangePinViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingsViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewController.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewController.h"

namespace WERoutes {

// A second call gives a second, separate sign-in screen, not the one already at the root.
std::shared_ptr<VWBaseViewController> signIn() { return std::make_shared<WASignInViewController>(); }
std::shared_ptr<VWBaseViewController> home() { return std::make_shared<WASquareViewController>(); }
std::shared_ptr<VWBaseViewController> firstLoad() { return std::make_shared<WAWaitOnViewController>(); }

// The deposit goes on as given, and whatever initWithCorn returns is handed back unchanged.
std::shared_ptr<VWBaseViewController> deposit(const std::shared_ptr<OMDeposit>& deposit) {
    return WEItemDposViewController::initWithCorn(deposit);
}
std::shared_ptr<VWBaseViewController> card(const std::shared_ptr<OMCard>& card) {
    return WEItemCardViewController::initWithCorn(card);
}
std::shared_ptr<VWBaseViewController> loan(const std::shared_ptr<OMLoan>& loan) {
    return WEItemLoanViewController::initWithCorn(loan);
}
// Adding a deposit, card or loan each has its own Nova screen class, made with no input.
std::shared_ptr<VWBaseViewController> addDeposit() { return std::make_shared<WENovaDposViewController>(); }
std::shared_ptr<VWBaseViewController> addCard() { return std::make_shared<WENovaCardViewController>(); }
std::shared_ptr<VWBaseViewController> addLoan() { return std::make_shared<WENovaLoanViewController>(); }

std::shared_ptr<VWBaseViewController> transfers() { return std::make_shared<WETransferViewController>(); }
// The transfer screens take their source: a deposit through initWithDeposit, a card through
// initWithSource.
std::shared_ptr<VWBaseViewController> depositTransfer(const std::shared_ptr<OMDeposit>& source) {
    return WEDposTransferViewController::initWithDeposit(source);
}
std::shared_ptr<VWBaseViewController> cardTransfer(const std::shared_ptr<OMCard>& source) {
    return WECardTransferViewController::initWithSource(source);
}
std::shared_ptr<VWBaseViewController> standingOrder() { return std::make_shared<WEStandingOIViewController>(); }

std::shared_ptr<VWBaseViewController> infoDesk() { return std::make_shared<WEInfoDeskViewController>(); }
std::shared_ptr<VWBaseViewController> settings() { return std::make_shared<WESettingsViewController>(); }
// Unlike the other routes this returns nothing: opening is left to
// WEChangePinViewController::openForCard, so the caller has no screen to push or present.
void changeCardPin(const std::shared_ptr<OMCard>& card) { WEChangePinViewController::openForCard(card); }

// The payment screens take no input, and each call makes a fresh instance.
std::shared_ptr<VWBaseViewController> billings() { return std::make_shared<WVBillingsViewController>(); }
std::shared_ptr<VWBaseViewController> payments() { return std::make_shared<WVPaymentsViewController>(); }
std::shared_ptr<VWBaseViewController> shopings() { return std::make_shared<WVShopingsViewController>(); }

}  // namespace WERoutes
