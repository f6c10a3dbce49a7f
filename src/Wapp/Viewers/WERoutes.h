#pragma once

#include <memory>

class OMCard;
class OMDeposit;
class OMLoan;
class VWBaseViewController;

// The screens one feature opens in another. Features include this header,
// never each other's screens; the screens are made in one place at the
// application level. Each answers a new screen for the caller to push.
namespace WERoutes {

// Sign-in, the first screen.
std::shared_ptr<VWBaseViewController> signIn();

// Home, and the first load that fetches home's lists after a sign-in.
std::shared_ptr<VWBaseViewController> home();
std::shared_ptr<VWBaseViewController> firstLoad();

// One deposit, card or loan; the add-by-number forms.
std::shared_ptr<VWBaseViewController> deposit(const std::shared_ptr<OMDeposit>& deposit);
std::shared_ptr<VWBaseViewController> card(const std::shared_ptr<OMCard>& card);
std::shared_ptr<VWBaseViewController> loan(const std::shared_ptr<OMLoan>& loan);
std::shared_ptr<VWBaseViewController> addDeposit();
std::shared_ptr<VWBaseViewController> addCard();
std::shared_ptr<VWBaseViewController> addLoan();

// Transfers: their menu, from a deposit or a card (none: the customer
// chooses the source), and a new standing order.
std::shared_ptr<VWBaseViewController> transfers();
std::shared_ptr<VWBaseViewController> depositTransfer(const std::shared_ptr<OMDeposit>& source);
std::shared_ptr<VWBaseViewController> cardTransfer(const std::shared_ptr<OMCard>& source);
std::shared_ptr<VWBaseViewController> standingOrder();

// The information desk and settings.
std::shared_ptr<VWBaseViewController> infoDesk();
std::shared_ptr<VWBaseViewController> settings();
// A card's PIN change: asks for the card's secrets first, then opens itself.
void changeCardPin(const std::shared_ptr<OMCard>& card);

// Payments: bills, services and shopping.
std::shared_ptr<VWBaseViewController> billings();
std::shared_ptr<VWBaseViewController> payments();
std::shared_ptr<VWBaseViewController> shopings();

}  // namespace WERoutes
