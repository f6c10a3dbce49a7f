/*
 * Finds cheque books by name and answers the server-work calls without doing any work.
 * changeWithVerb only reads the busy flag, a success only clears it, and a failure forwards its
 * error as an exception event before clearing the flag.
 */
#include "src/Core/ObjectModel/OMChequeBookRepository.h"

#include "halvik/Extenders/Extender.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/Data/DTChangeType.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/ObjectModel/OMBusyLock.h"

OMChequeBookPtr OMChequeBookRepository::getBySign(const std::string& text) const {
    for (const auto& book : items()) {
        // Books are searched in list order and the first match wins; with no match the result is
        // null.
        if (Extender::equalsWith(book->Name(), text)) return book;
    }
    return nullptr;
}

bool OMChequeBookRepository::isChangeInProgress() { return OMBusyLock::read(_isExchangeInProgress); }

// The handler is neither registered nor called, so a caller hears nothing back from this call.
void OMChequeBookRepository::changeWithVerb(const std::string&, const kv::Dictionary&, const DTChangeEventHandlerPtr&) {
    // Only the busy lock is taken and released.
    (void)OMBusyLock::read(_isExchangeInProgress);
}

void OMChequeBookRepository::exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>&) {
    OMBusyLock::end(_isExchangeInProgress);
}

void OMChequeBookRepository::exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) {
    // Unlike OMChangable's failure path, this event carries no verb.
    notifyChangeException(DTChangeExceptionEventArgs::initWithException(failure->Error(), DTChangeTypeUnspecified));
    OMBusyLock::end(_isExchangeInProgress);
}
