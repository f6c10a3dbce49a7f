#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Core/ObjectModel/OMRepository.h"

// Every loan of the table "loans". Its server work: the customer's loan list
// ("update", merged by Number) and the verification of a loan number typed by
// the customer ("verify"); the two share one busy flag.
class OMLoanRepository : public OMChangable<OMLoanRepository, OMRepositoryOf<OMLoanRepository, OMLoan>> {
public:
    static const OMVerbTable<OMLoanRepository>& Verbs();

    bool isHidden(const OMEntity& e) const override { return static_cast<const OMLoan&>(e).IsRemoved(); }

    // The first loan in list order (removed ones included) whose Number or
    // Name equals the text. An empty text is looked up too: loans of the
    // server's list have an empty Name.
    OMLoanPtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMLoan>(entityBySign(text, "Number", "Name", false));
    }

    // Asks the server about the probe's number (an unsaved loan of
    // initWithNameAndNumber). The event (type 1) lists the new loan, stored
    // with the answer's number and the probe's name, or nothing when the loan
    // was stored already (it is revived). The probe itself is never stored.
    void verify(const OMLoanPtr& probe, const DTChangeEventHandlerPtr& handler);

private:
    void afterExchangeCompletedOnUpdate(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
    void afterExchangeCompletedOnVerify(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
};

using OMLoanRepositoryPtr = std::shared_ptr<OMLoanRepository>;
