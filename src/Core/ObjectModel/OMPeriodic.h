#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMEntity.h"

class DOPeriodicRequest;
class OMDeposit;

// Report kinds, as stored in "type".
enum OMPeriodicType : int32_t {
    PeriodicTypeBalance = 1,
    PeriodicTypeStatement = 2,
};

// Report periods, as stored in "durationtype".
enum OMDurationType : int32_t {
    DurationTypeDaily = 0,
    DurationTypeWeekly = 1,
    DurationTypeMonthly = 2,
};

// A standing request, registered with the server, for a periodic balance or
// statement report on one deposit (table "periodics"). The setters assign
// whatever they are given.
class OMPeriodic : public OMEntity {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // From one element of a periodic report list: the deposit whose Number
    // or Name is the element's deposit number (none when no stored deposit
    // has it), the kind, the period and the duration length. The server's
    // own id is not kept.
    static std::shared_ptr<OMPeriodic> initWithDataObject(const DOPeriodicRequest& object);

    const std::shared_ptr<OMDeposit>& Deposit() const { return deposit_; }
    void setDeposit(const std::shared_ptr<OMDeposit>& deposit) { deposit_ = deposit; }
    int32_t PeriodicType() const { return periodicType_; }
    void setPeriodicType(int32_t type) { periodicType_ = type; }
    int32_t DurationType() const { return durationType_; }
    void setDurationType(int32_t type) { durationType_ = type; }
    uint32_t DurationSize() const { return durationSize_; }
    void setDurationSize(uint32_t size) { durationSize_ = size; }

    // The deposit's Id, 0 without a deposit.
    int32_t DepositId() const;

    // "Balance" for kind 1, "Statement" otherwise.
    std::string toString() const override;
    std::string stringOfPeriodicType() const { return asStringOfPeriodicType(periodicType_); }
    std::string stringOfDurationType() const { return asStringOfDurationType(durationType_); }

    // The value texts of the choice lists: 2 "PeriodicalStatement",
    // 1 "PeriodicalBalance", others ""; 0 "Daily", 1 "Weekly", 2 "Monthly",
    // others "". The way back compares exactly: "PeriodicalStatement" gives
    // 2 and any other text 1; "Daily" 0, "Weekly" 1, any other text 2.
    static std::string asStringOfPeriodicType(int32_t type);
    static std::string asStringOfDurationType(int32_t type);
    static int32_t periodicTypeFromString(const std::string& text);
    static int32_t durationTypeFromString(const std::string& text);

    // What the add and cancel requests carry of the report.
    EXPeriodicArgs periodicArgs() const;

private:
    std::shared_ptr<OMDeposit> deposit_;
    int32_t periodicType_ = PeriodicTypeBalance;
    int32_t durationType_ = DurationTypeDaily;
    uint32_t durationSize_ = 0;
};

using OMPeriodicPtr = std::shared_ptr<OMPeriodic>;
