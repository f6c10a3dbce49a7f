#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"
#include "src/Core/Data/DTChangable.h"
#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/Exchange/EXExchangeSubscriber.h"
#include "src/Core/Exchange/EXExchangeTask.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/ObjectModel/OMBusyLock.h"
#include "src/Core/ObjectModel/OMVerbTable.h"

// The shared, untyped steps of server work (OMChangable.cpp).
namespace OMWork {
// "ArgumentException" / "Unknown Verb".
[[noreturn]] void unknownVerb();
// Queues the request with the subscriber on the session.
void queue(const EXRequestPtr& request, const EXExchangeSubscriberPtr& subscriber);
// Runs the merge with its writes in one commit of the data context; rows
// written before an error stay (a merge that must count whole runs in
// allOrNothing).
void inOneCommit(const std::function<void()>& work);
// Runs a replacement of stored rows so that it is stored whole or not at all:
// an error part way leaves the rows and the lists as they were.
void allOrNothing(const std::function<void()>& work);
// Applies an answer (`merge` with the event it fills) in one commit. When
// the phone cannot store it (the save raised the storage's error, or the
// lists already hold what could not be stored), the answer is applied to the
// lists alone, `event` is replaced by a fresh one marked NotStored, and the
// storage's listener hears why; shown, the answer stays until the lists are
// let go. Any other error is raised.
void storeOrShow(DTChangeCompletedEventArgsPtr& event, const std::function<void(DTChangeCompletedEventArgs&)>& merge);
// Who hears that an answer is shown without being stored (the app tells the
// customer why); set once by the app.
void setNotStoredListener(std::function<void(DTStorage)> listener);
// Logs "ERROR: <name> <reason>" of whatever is being handled and answers it.
kv::ExceptionPtr logCurrentError();
}  // namespace OMWork

// Server work of an entity or repository (Base: an OMEntity or an
// OMRepositoryOf), one exchange at a time. Self declares
//   static const OMVerbTable<Self>& Verbs();
//
// A start while busy is dropped (no handler registered, nothing queued). An
// answer runs its verb's handler guarded: an error in the merge or in a
// handler's callback is logged and becomes a failure event of type 3. The
// busy flag is cleared last, after the callbacks, and never under a lock
// that a callback could see. A session shut with the work queued clears the
// flag silently.
template <class Self, class Base>
class OMChangable : public Base, public EXExchangeSubscriber, public DTChangable {
public:
    bool isChangeInProgress() override { return OMBusyLock::read(this->_isExchangeInProgress); }

    void changeWithVerb(const std::string& verb, const kv::Dictionary& args,
                        const DTChangeEventHandlerPtr& handler) override {
        const auto& table = Self::Verbs();
        if (table.AnyVerbStarts.empty()) {
            startWork(verb, args, handler);
        } else {
            startWork(table.AnyVerbStarts, {}, handler);
        }
    }

    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override {
        auto self = keepAlive();
        const auto& table = Self::Verbs();
        const OMVerb<Self>* entry = verbOf(success->Request());
        const std::string verb = table.EventsCarryVerb && entry ? entry->Verb : "";
        auto event = DTChangeCompletedEventArgs::initWithChangeType(entry ? entry->ChangeType : 3, verb);
        try {
            if (!entry) OMWork::unknownVerb();
            OMWork::storeOrShow(
                event, [&](DTChangeCompletedEventArgs& e) { entry->Answer(static_cast<Self&>(*this), *success, e); });
            this->notifyChangeCompleted(event);
        } catch (...) {
            tellFailure(OMWork::logCurrentError(), verb);
        }
        OMBusyLock::end(this->_isExchangeInProgress);
    }

    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override {
        auto self = keepAlive();
        const OMVerb<Self>* entry = verbOf(failure->Request());
        tellFailure(failure->Error(), Self::Verbs().EventsCarryVerb && entry ? entry->Verb : "");
        OMBusyLock::end(this->_isExchangeInProgress);
    }

    // The session was shut: no outcome will come, and nobody is told.
    void exchangeAbandoned(const std::shared_ptr<EXExchangeTask>&) override {
        OMBusyLock::end(this->_isExchangeInProgress);
    }

protected:
    // Starts the verb's work (also the entry of verify-like operations).
    void startWork(const std::string& verb, const kv::Dictionary& args, const DTChangeEventHandlerPtr& handler) {
        const auto& table = Self::Verbs();
        const OMVerb<Self>* entry = table.find(verb);
        // Raised before anything changes, so the object stays usable.
        if (!entry) OMWork::unknownVerb();
        if (!OMBusyLock::tryBegin(this->_isExchangeInProgress)) return;
        if (handler) this->includeChangeEventHandler(handler);
        EXRequestPtr request;
        try {
            request = entry->Request(static_cast<Self&>(*this), args);
        } catch (...) {
            OMBusyLock::end(this->_isExchangeInProgress);
            throw;
        }
        if (table.RequestCarriesVerb) request->setVerb(entry->Verb);
        OMWork::queue(request, std::dynamic_pointer_cast<EXExchangeSubscriber>(keepAlive()));
    }

private:
    std::shared_ptr<Self> keepAlive() { return std::dynamic_pointer_cast<Self>(this->shared_from_this()); }

    const OMVerb<Self>* verbOf(const EXRequestPtr& request) const {
        const auto& table = Self::Verbs();
        if (!table.RequestCarriesVerb || table.Verbs.size() == 1) {
            return table.Verbs.empty() ? nullptr : &table.Verbs.front();
        }
        return request ? table.find(request->Verb()) : nullptr;
    }

    void tellFailure(const kv::ExceptionPtr& error, const std::string& verb) {
        try {
            this->notifyChangeException(
                DTChangeExceptionEventArgs::initWithException(error, verb, DTChangeTypeUnspecified));
        } catch (...) {
            OMWork::logCurrentError();
        }
    }
};
