#pragma once

// The bank's answer builders: every command word of the client answered with
// its real answer class, from and into the demo bank's state.

#include <functional>
#include <memory>

#include "sim/bank/DemoBank.h"

namespace sim {

class BankData;
class Dispatcher;

// Builds the bank's state from the data and registers a builder for every
// command word the bank knows (called by the dispatcher as it starts).
// Answers what puts that state back as it was built, without building it again.
std::function<void()> registerBankAnswers(Dispatcher& dispatcher, const BankData& data);

namespace bank {
void registerAccountAnswers(Dispatcher& dispatcher, const std::shared_ptr<DemoBank>& bank);
void registerTransferAnswers(Dispatcher& dispatcher, const std::shared_ptr<DemoBank>& bank);
void registerInformationAnswers(Dispatcher& dispatcher, const std::shared_ptr<DemoBank>& bank);
void registerStandingOrderAnswers(Dispatcher& dispatcher, const std::shared_ptr<DemoBank>& bank);
void registerCredentialAnswers(Dispatcher& dispatcher, const std::shared_ptr<DemoBank>& bank);
void registerPaymentAnswers(Dispatcher& dispatcher, const std::shared_ptr<DemoBank>& bank);
}  // namespace bank

}  // namespace sim
