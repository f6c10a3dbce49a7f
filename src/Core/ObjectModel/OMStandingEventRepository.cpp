#include "src/Core/ObjectModel/OMStandingEventRepository.h"

OMStandingEventPtr OMStandingEventRepository::eventOf(const std::string& orderSerial, kv::Date transactionAt) const {
    for (const auto& e : items()) {
        if (e->StandingOrder() && e->StandingOrder()->Serial() == orderSerial && e->TransactionAt() == transactionAt) {
            return e;
        }
    }
    return nullptr;
}
