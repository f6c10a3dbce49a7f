#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMChangable.h"

class DODeposit;
class OMStatement;
class OMCheque;
class OMPeriodic;

// Deposit types, as stored in "type".
enum OMDepositType : int32_t {
    DepositTypeUnknown = 0,
    DepositTypeCurrent = 1,
    DepositTypeGeneral = 2,
};

// One of the customer's accounts, or someone else's typed in (table
// "deposits"). Its own server work: "balance" and "iban".
class OMDeposit : public OMChangable<OMDeposit, OMAccount> {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }
    static const OMVerbTable<OMDeposit>& Verbs();

    // New, unstored deposits.
    static std::shared_ptr<OMDeposit> newWithNumberAndOwnership(const std::string& number, int32_t ownership);
    static std::shared_ptr<OMDeposit> newWithNumberAndName(const std::string& number, const std::string& name,
                                                           int32_t ownership);
    // From one element of a deposit list answer: Ownership 0, the currency of
    // its code, DepositType 1 for group 0 or none and 2 for any other group.
    static std::shared_ptr<OMDeposit> initWithDataObject(const DODeposit& object);

    int32_t DepositType() const { return depositType_; }
    void setDepositType(int32_t type) { depositType_ = type; }
    const std::string& IBAN() const { return iban_; }
    void setIBAN(const std::string& iban) {
        if (!Extender::equalsWith(iban_, iban)) iban_ = iban;
    }

    // Checks the arguments of the history verbs before any work starts.
    void changeWithVerb(const std::string& verb, const kv::Dictionary& args,
                        const DTChangeEventHandlerPtr& handler) override;

    // Its stored statement lines, cheques and periodic report requests.
    std::vector<std::shared_ptr<OMStatement>> Statements() const;
    std::vector<std::shared_ptr<OMCheque>> IncomingCheques() const;
    std::vector<std::shared_ptr<OMCheque>> OutgoingCheques() const;
    std::vector<std::shared_ptr<OMPeriodic>> Periodics() const;

private:
    void afterBalance(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
    void afterIban(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);

    int32_t depositType_ = DepositTypeGeneral;
    std::string iban_;
};

using OMDepositPtr = std::shared_ptr<OMDeposit>;
