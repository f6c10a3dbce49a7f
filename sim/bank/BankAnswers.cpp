#include "sim/bank/BankAnswers.h"

#include "sim/dispatch/BankData.h"
#include "sim/dispatch/Dispatcher.h"

namespace sim {

std::function<void()> registerBankAnswers(Dispatcher& dispatcher, const BankData& data) {
    auto bank = std::make_shared<bank::DemoBank>(data);
    auto built = std::make_shared<const bank::DemoBank>(*bank);
    bank::registerAccountAnswers(dispatcher, bank);
    bank::registerTransferAnswers(dispatcher, bank);
    bank::registerInformationAnswers(dispatcher, bank);
    bank::registerStandingOrderAnswers(dispatcher, bank);
    bank::registerCredentialAnswers(dispatcher, bank);
    bank::registerPaymentAnswers(dispatcher, bank);
    // The builders keep this one bank: it is put back in place.
    return [bank, built] { *bank = *built; };
}

}  // namespace sim
