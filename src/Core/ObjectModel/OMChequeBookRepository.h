#pragma once

#include <memory>
#include <string>

#include "src/Core/Data/DTChangable.h"
#include "src/Core/Exchange/EXExchangeSubscriber.h"
#include "src/Core/ObjectModel/OMChequeBook.h"
#include "src/Core/ObjectModel/OMRepository.h"

// The cheque books of table "chequebooks". It takes part in server work in
// name only: no verb sends a request, so the busy flag stays clear, and no
// request names it as subscriber.
class OMChequeBookRepository : public OMRepositoryOf<OMChequeBookRepository, OMChequeBook>,
                               public EXExchangeSubscriber,
                               public DTChangable {
public:
    // The first book whose Name equals the text exactly; none otherwise.
    OMChequeBookPtr getBySign(const std::string& text) const;

    bool isChangeInProgress() override;
    // Sends nothing and registers no handler, whatever the verb.
    void changeWithVerb(const std::string& verb, const kv::Dictionary& args,
                        const DTChangeEventHandlerPtr& handler) override;
    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override;
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override;
};

using OMChequeBookRepositoryPtr = std::shared_ptr<OMChequeBookRepository>;
