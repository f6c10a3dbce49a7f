/*
 * Maps periodic report requests to the table "periodics". It turns the server's report list
 * elements and the choice-list texts into the stored codes, and back. initWithDataObject finds the
 * deposit by sign and reduces the server's type texts to the two kinds and three periods.
 * periodicArgs gives the add and cancel requests the kind, the period and the account number.
 */
#include "src/Core/ObjectModel/OMPeriodic.h"

#include <algorithm>

#include "j2c/DataObjects/DOPeriodicRequest.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMFinancialAccount.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/ObjectModel/OMPeriodicRepository.h"

namespace {

// The server's type texts are compared in upper case.
std::string upper(const std::optional<std::string>& text) {
    // Only ASCII a-z change: "bill_service" becomes "BILL_SERVICE", while other bytes pass
    // through. A missing text gives "".
    std::string out = text.value_or("");
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return out;
}

}  // namespace

const OMEntityTable& OMPeriodic::Table() {
    static const OMEntityTable table(
        DTTables::Periodics,
        {
            OMColumns::id(),
            OMColumns::reference<&OMPeriodic::Deposit, &OMPeriodic::setDeposit>("depositid", "Deposit",
                                                                                DTTables::Deposits),
            OMColumns::integer<&OMPeriodic::PeriodicType, &OMPeriodic::setPeriodicType>("type", "PeriodicType"),
            OMColumns::integer<&OMPeriodic::DurationType, &OMPeriodic::setDurationType>("durationtype", "DurationType"),
            {"durationsize",
             "DurationSize",
             OMColumnKind::Integer,
             [](const OMEntity& e) {
                 // Widened to int64_t for the integer column; the setter below narrows the value
                 // it reads back to uint32_t.
                 return kv::Value(static_cast<int64_t>(static_cast<const OMPeriodic&>(e).DurationSize()));
             },
             [](OMEntity& e, const kv::Value& v) {
                 static_cast<OMPeriodic&>(e).setDurationSize(static_cast<uint32_t>(v.asInteger()));
             },
             {}},
        },
        [] { return OMPeriodicRepository::Current(); });
    return table;
}

std::shared_ptr<OMPeriodic> OMPeriodic::initWithDataObject(const DOPeriodicRequest& object) {
    auto p = std::make_shared<OMPeriodic>();
    // A missing deposit number is looked up as "".
    p->deposit_ = OMLinks::bySign<OMDeposit>(DTTables::Deposits, object.getDepositNumber().value_or(""));
    p->durationSize_ = static_cast<uint32_t>(object.getDurationLength().value_or(0));
    // Any type other than BILL_SERVICE, a missing one included, gives a balance request (1).
    p->periodicType_ = upper(object.getRequestType()) == "BILL_SERVICE" ? PeriodicTypeStatement : PeriodicTypeBalance;
    const std::string duration = upper(object.getDurationType());
    // "DAILY" gives 0 and "WEEKLY" gives 1; anything else, a missing text included, gives 2.
    p->durationType_ = duration == "DAILY"    ? DurationTypeDaily
                       : duration == "WEEKLY" ? DurationTypeWeekly
                                              : DurationTypeMonthly;
    return p;
}

int32_t OMPeriodic::DepositId() const { return OMLinks::idOf(deposit_); }

// Any kind other than 1, an unknown code included, reads as "Statement".
std::string OMPeriodic::toString() const { return periodicType_ == PeriodicTypeBalance ? "Balance" : "Statement"; }

std::string OMPeriodic::asStringOfPeriodicType(int32_t type) {
    switch (type) {
        case PeriodicTypeStatement: return "PeriodicalStatement";
        case PeriodicTypeBalance: return "PeriodicalBalance";
        default: return "";
    }
}

std::string OMPeriodic::asStringOfDurationType(int32_t type) {
    switch (type) {
        case DurationTypeDaily: return "Daily";
        case DurationTypeWeekly: return "Weekly";
        case DurationTypeMonthly: return "Monthly";
        default: return "";
    }
}

int32_t OMPeriodic::periodicTypeFromString(const std::string& text) {
    return text == "PeriodicalStatement" ? PeriodicTypeStatement : PeriodicTypeBalance;
}

int32_t OMPeriodic::durationTypeFromString(const std::string& text) {
    if (text == "Daily") return DurationTypeDaily;
    if (text == "Weekly") return DurationTypeWeekly;
    return DurationTypeMonthly;
}

EXPeriodicArgs OMPeriodic::periodicArgs() const {
    auto account = OMLinks::as<OMFinancialAccount>(deposit_);
    // The number is sent only when the deposit is an OMFinancialAccount. Otherwise, and when there
    // is no deposit, the account text is empty.
    return {periodicType_, durationType_, account ? account->Number() : std::string()};
}
