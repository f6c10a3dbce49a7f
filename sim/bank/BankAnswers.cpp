#include "sim/bank/BankAnswers.h"

#include "sim/dispatch/BankData.h"
#include "sim/dispatch/Dispatcher.h"

namespace sim {

std::shared_ptr<bank::DemoBank> registerBankAnswers(Dispatcher& dispatcher, const BankData& data) {
    auto bank = std::make_shared<bank::DemoBank>(data);
    bank::registerAccountAnswers(dispatcher, bank);
    bank::registerTransferAnswers(dispatcher, bank);
    bank::registerInformationAnswers(dispatcher, bank);
    bank::registerStandingOrderAnswers(dispatcher, bank);
    bank::registerCredentialAnswers(dispatcher, bank);
    bank::registerPaymentAnswers(dispatcher, bank);
    return bank;
}

}  // namespace sim
