/*
 * Clears a moved account's stored balances, saves them if the account is stored, and asks a
 * deposit for its balance again.
 */
#include "src/Core/ObjectModel/OMBalanceMove.h"

#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/DecimalExtender.h"

void OMBalanceMove::forget(const OMEntityPtr& entity) {
    auto account = std::dynamic_pointer_cast<OMAccount>(entity);
    if (!account) return;
    account->setWithdrawable(DecimalExtender::defaulValue());
    account->setNetDeposited(DecimalExtender::defaulValue());
    // An account with no stored row is not saved, and a deposit that is already running a change
    // is not sent another balance request.
    if (account->isPersisted()) account->saveChangesAvecNotifyEntityObservers(false, false);
    auto deposit = std::dynamic_pointer_cast<OMDeposit>(account);
    if (deposit && !deposit->isChangeInProgress()) deposit->changeWithVerb(OMVerbs::Balance, {}, nullptr);
}
