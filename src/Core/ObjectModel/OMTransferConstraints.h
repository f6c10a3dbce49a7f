#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/Core/Data/DTChangable.h"
#include "src/Core/Data/DTEntity.h"
#include "src/Core/Exchange/EXExchangeSubscriber.h"
#include "src/Core/ObjectModel/OMTransferTransactionConstraints.h"

// Transfer-limit kinds, as the limit pages and the registry keys name them.
enum OMTransferConstraintType : int32_t {
    TransferConstraintNTI = 1,
    TransferConstraintNTO = 2,
    TransferConstraintACH = 3,
    TransferConstraintRTG = 4,
    TransferConstraintSOI = 5,
    TransferConstraintSOO = 6,
};

// Fetches the limits of one transfer kind and keeps the last answer of each
// kind in the registry under "TransferConstraints-<code>", so the limit pages
// can show them before any fetch and after a restart. One fetch at a time for
// all kinds together; the handler of the last started fetch hears its outcome.
//
// The process's one instance is never freed, not even at a session expiry.
class OMTransferConstraints : public DTEntity, public DTChangable, public EXExchangeSubscriber {
public:
    static std::shared_ptr<OMTransferConstraints> Current();

    // The kind's code ("NTI" ... "SOO"); none for any other value.
    static std::optional<std::string> nameOfTransferType(int32_t transferType);
    // "TransferConstraints-" + the code.
    static std::string registryKeyOfTransferType(int32_t transferType);

    // The stored record of the kind, or a no-value record when the registry
    // holds none (or a value that does not read).
    OMTransferTransactionConstraintsPtr constraintsForTransferType(int32_t transferType) const;
    // Writes the record's registry value under its kind's key.
    void persist(const OMTransferTransactionConstraints& record) const;

    bool isChangeInProgress() override;
    // Fetches the kind given under "TransferType"; the verb is not used.
    // Dropped silently while a fetch runs.
    void changeWithVerb(const std::string& verb, const kv::Dictionary& args,
                        const DTChangeEventHandlerPtr& handler) override;

    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override;
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override;
    // The session was shut with the fetch queued or in flight: no outcome
    // will come, so the fetch ends here and its handler is let go; the next
    // refresh (after a new sign-in) is sent.
    void exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) override;

private:
    OMTransferConstraints() = default;
    void tellFailure(const DTChangeEventHandlerPtr& handler, const kv::ExceptionPtr& error);
    void endFetch();

    // Not owned: a page that has gone hears nothing.
    std::weak_ptr<DTChangeEventHandler> handler_;
};

using OMTransferConstraintsPtr = std::shared_ptr<OMTransferConstraints>;
