/*
 * Fetches the limits of one transfer kind through the exchange queue and keeps each answer as text
 * in the registry. changeWithVerb takes the busy flag, builds the request and writes the kind into
 * the request's Info, then queues this object as its subscriber. exchangeAvecSuccess reads the
 * kind back from that Info, builds and persists the record, and tells the weakly held handler;
 * failure tells the handler, and abandonment lets it go. constraintsForTransferType reads the
 * registry back, falling back to a no-value record. Current makes the single instance lazily under
 * a mutex.
 */
#include "src/Core/ObjectModel/OMTransferConstraints.h"

#include <mutex>

#include "j2c/DataObjects/DOTransferConstraint.h"
#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/Data/DTChangeType.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMBusyLock.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CERegistry.h"

namespace {

// Key of the kind in changeWithVerb's args, reused as the key in the request's Info so the answer
// can be matched to its kind.
const char* const kTransferType = OMTransferConstraintsArgs::TransferType;

}  // namespace

std::shared_ptr<OMTransferConstraints> OMTransferConstraints::Current() {
    static std::mutex lock;
    static std::shared_ptr<OMTransferConstraints> instance;
    std::lock_guard guard(lock);
    if (!instance) instance = std::shared_ptr<OMTransferConstraints>(new OMTransferConstraints());
    return instance;
}

std::optional<std::string> OMTransferConstraints::nameOfTransferType(int32_t transferType) {
    static const char* const codes[] = {"NTI", "NTO", "ACH", "RTG", "SOI", "SOO"};
    // The bounds of the enum keep the index below within 0..5.
    if (transferType < TransferConstraintNTI || transferType > TransferConstraintSOO) return std::nullopt;
    // The index is the kind minus one: kind 3 gives codes[2], "ACH".
    return codes[transferType - 1];
}

std::string OMTransferConstraints::registryKeyOfTransferType(int32_t transferType) {
    // A kind without a code gives the bare prefix, so callers check nameOfTransferType before
    // reading or writing.
    return "TransferConstraints-" + nameOfTransferType(transferType).value_or("");
}

OMTransferTransactionConstraintsPtr OMTransferConstraints::constraintsForTransferType(int32_t transferType) const {
    // A kind without a code skips the registry and gets a no-value record.
    if (nameOfTransferType(transferType)) {
        const kv::Value value =
            CERegistry::Current()->getRegistryKeyValueForKeyName(registryKeyOfTransferType(transferType));
        // A missing, non-text or empty value, or one that does not parse, falls through to the
        // no-value record.
        if (value.isText() && !value.asText().empty()) {
            if (auto record =
                    OMTransferTransactionConstraints::initWithStringAndTransferType(value.asText(), transferType)) {
                return record;
            }
        }
    }
    return OMTransferTransactionConstraints::initWithTransferType(transferType);
}

void OMTransferConstraints::persist(const OMTransferTransactionConstraints& record) const {
    const auto code = nameOfTransferType(record.TransferType());
    // A kind without a code has no key of its own.
    if (!code) return;
    CERegistry::Current()->setRegistryKeyValue(kv::Value(record.registryValueWithCode(*code)),
                                               registryKeyOfTransferType(record.TransferType()));
}

bool OMTransferConstraints::isChangeInProgress() { return OMBusyLock::read(_isExchangeInProgress); }

void OMTransferConstraints::changeWithVerb(const std::string&, const kv::Dictionary& args,
                                           const DTChangeEventHandlerPtr& handler) {
    // One flag for all kinds: a call while busy returns without touching handler_, so the running
    // fetch keeps its handler.
    if (!OMBusyLock::tryBegin(_isExchangeInProgress)) return;
    handler_ = handler;
    const auto found = args.find(kTransferType);
    // Missing "TransferType" gives 0, a kind with no code, and it still goes to the request
    // factory.
    const auto transferType = static_cast<int32_t>(found == args.end() ? 0 : found->second.asInteger());
    EXRequestPtr request;
    try {
        request = EXRequestFactory::buildTransferConstraintsRequestForTransferType(transferType);
    } catch (...) {
        // A failed build clears the flag and lets the handler go before the error reaches the
        // caller.
        endFetch();
        throw;
    }
    // exchangeAvecSuccess reads the kind back from here, through success->Request().
    request->Info()[kTransferType] = kv::Value(transferType);
    OMWork::queue(request, std::dynamic_pointer_cast<EXExchangeSubscriber>(shared_from_this()));
}

void OMTransferConstraints::exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) {
    auto self = shared_from_this();
    // Locked once for the whole answer; a handler whose owner has gone yields null, and the record
    // is still persisted.
    auto handler = handler_.lock();
    try {
        auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeChanged);
        const auto transferType = static_cast<int32_t>(success->Request()->Info()[kTransferType].asInteger());
        auto record = OMTransferTransactionConstraints::initWithDataObjectAndTransferType(
            OMAnswer::dataObject<DOTransferConstraint>(*success), transferType);
        // Persisted before the handler is told, so the registry holds the answer even when the
        // handler's callback raises.
        persist(*record);
        event->setTag(kv::Value(record));
        if (handler) handler->onChangeCompleted(self, event);
    } catch (...) {
        // An error in reading the answer, in persisting or in the handler's own callback is logged
        // and reported as the change's exception.
        tellFailure(handler, OMWork::logCurrentError());
    }
    // Cleared last, after every callback has returned.
    OMBusyLock::end(_isExchangeInProgress);
}

void OMTransferConstraints::exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) {
    auto self = shared_from_this();
    tellFailure(handler_.lock(), failure->Error());
    OMBusyLock::end(_isExchangeInProgress);
}

// Nobody is told; only the handler is let go and the flag cleared.
void OMTransferConstraints::exchangeAbandoned(const std::shared_ptr<EXExchangeTask>&) { endFetch(); }

void OMTransferConstraints::tellFailure(const DTChangeEventHandlerPtr& handler, const kv::ExceptionPtr& error) {
    // With no handler nothing is told, and the caller still clears the flag.
    if (!handler) return;
    try {
        handler->onChangeException(shared_from_this(),
                                   DTChangeExceptionEventArgs::initWithException(error, "", DTChangeTypeUnspecified));
    } catch (...) {
        // An error raised by the handler's exception callback is only logged, so callers go on to
        // clear the flag.
        OMWork::logCurrentError();
    }
}

void OMTransferConstraints::endFetch() {
    // The handler is let go before the flag clears, so a new fetch never finds the old handler.
    handler_.reset();
    OMBusyLock::end(_isExchangeInProgress);
}
