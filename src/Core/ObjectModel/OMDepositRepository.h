#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/Utilitys/CETitleValue.h"

// Every deposit of the table "deposits". Its server work: the customer's
// deposit list ("update", merged by Number) and the verification of a deposit
// typed by the customer ("verify").
class OMDepositRepository : public OMChangable<OMDepositRepository, OMRepositoryOf<OMDepositRepository, OMDeposit>> {
public:
    static const OMVerbTable<OMDepositRepository>& Verbs();

    bool isHidden(const OMEntity& e) const override { return static_cast<const OMDeposit&>(e).IsRemoved(); }

    // The first deposit in list order (removed ones included) with that
    // Number; none for an empty text. Only the number: every caller passes a
    // number typed or sent by the server, and a name the customer chose
    // must not capture it.
    OMDepositPtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMDeposit>(entityBySign(text, "Number", "", true));
    }

    // Asks the server about the probe's number. The event (type 1) lists the
    // new deposit, or carries the Tag "FoundButNotNew" for a known one, or
    // neither when the server knows no such deposit. The probe is not stored.
    void verify(const OMDepositPtr& probe, const DTChangeEventHandlerPtr& handler);

    // Whether a deposit list the bank answered is exactly the deposits stored
    // here as the customer's own (listed by the bank before), and not none:
    // a deposit two customers share is in both of their lists, so one
    // deposit in common tells nothing. Nothing is stored.
    bool listsExactlyOwnDepositsIn(const EXExchangeTaskAvecSuccess& answer) const;

    // Chooser items: Title the Number, Label the Name (none when empty), Value the deposit.
    std::vector<CETitleValuePtr> getAsSource() const;
    std::vector<CETitleValuePtr> getAsSourceFilteredByCurrency(const OMCurrencyPtr& currency) const;
    std::vector<CETitleValuePtr> getAsTarget() const;

    // Grouping of the home page's list by DepositType (removed deposits
    // counted, as the list holds them).
    size_t countByType(int32_t type) const;
    // Raises "IndexOutOfRangeException" for an index outside the type's deposits.
    OMDepositPtr getByTypeAndIndex(int32_t type, size_t index) const;
    std::vector<OMDepositPtr> toArrayByDepositType(int32_t type) const;
    // 3 when a listed deposit has type 0, else 2.
    static int numberOfDepositType();
    // The section order: 1, 2, 0.
    static std::vector<int32_t> arrayOfDepositTypes();
    // 1 and 2 as they are, anything else 0.
    static int32_t depositTypeFromNumber(const kv::Value& number);

private:
    void afterExchangeCompletedOnUpdate(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
    void afterExchangeCompletedOnVerify(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
};

using OMDepositRepositoryPtr = std::shared_ptr<OMDepositRepository>;
