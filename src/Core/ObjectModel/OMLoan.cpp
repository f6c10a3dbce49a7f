/*
 * Defines how loans are stored, fetched and built. The loan repository's getById and getBySign are
 * registered with OMLinks, so a loan payment can resolve its loan. The column table maps each
 * getter and setter pair to a stored column. The verb table holds the one Details request, keyed
 * by the loan's number, and its answer runs through afterDetails. takeDetails maps a DOLoan's
 * detail fields in one place: it builds a verified loan and refreshes a loan when a details answer
 * arrives, after which afterDetails saves it.
 */
#include "src/Core/ObjectModel/OMLoan.h"

#include "halvik/Extenders/Extender.h"
#include "j2c/DataObjects/DOBaseLoan.h"
#include "j2c/DataObjects/DOLoan.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Core/Utilitys/NumberExtender.h"

namespace {

// A loan payment links to its loan.
const bool linked = OMLinks::provideRepository<OMLoan, OMLoanRepository>(DTTables::Loans);

}  // namespace

namespace {
// Turns the server's delay in days into seconds: a delay of 2 is 172800 seconds.
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

// Amounts and dates start at the extenders' defaults and counts at the null integer; removed_,
// ownership_ (1), detailAvailable_ and updatedInThisSession_ keep their in-class values.
OMLoan::OMLoan()
    : amount_(DecimalExtender::defaulValue()),
      immatureCount_(NumberExtender::nullIntegerValue()),
      overduedCount_(NumberExtender::nullIntegerValue()),
      payedOffCount_(NumberExtender::nullIntegerValue()),
      nextInstallmentAt_(DateExtender::defaultValue()),
      overduedAmount_(DecimalExtender::defaulValue()),
      penaltysAmount_(DecimalExtender::defaulValue()),
      updatedAt_(DateExtender::defaultValue()),
      payedOffAmount_(DecimalExtender::defaulValue()),
      immatureAmount_(DecimalExtender::defaulValue()),
      completeAmount_(DecimalExtender::defaulValue()),
      clearingAmount_(DecimalExtender::defaulValue()),
      discountAmount_(DecimalExtender::defaulValue()),
      overduedDelayDays_(NumberExtender::nullIntegerValue()) {}

const OMEntityTable& OMLoan::Table() {
    // Each stored column pairs its column name with a property name, while memory columns give
    // only a property name and a getter. The last argument yields the repository that holds the
    // rows.
    static const OMEntityTable table(
        DTTables::Loans,
        {
            OMColumns::id(),
            OMColumns::text<&OMLoan::Number, &OMLoan::setNumber>("number", "Number"),
            OMColumns::text<&OMLoan::Name, &OMLoan::setName>("name", "Name"),
            OMColumns::amount<&OMLoan::Amount, &OMLoan::setAmount>("amount", "Amount"),
            OMColumns::text<&OMLoan::Status, &OMLoan::setStatus>("status", "Status"),
            OMColumns::integer<&OMLoan::ImmatureCount, &OMLoan::setImmatureCount>("immaturecount", "ImmatureCount"),
            OMColumns::integer<&OMLoan::OverduedCount, &OMLoan::setOverduedCount>("overduedcount", "OverduedCount"),
            OMColumns::integer<&OMLoan::PayedOffCount, &OMLoan::setPayedOffCount>("payedoffcount", "PayedOffCount"),
            OMColumns::date<&OMLoan::NextInstallmentAt, &OMLoan::setNextInstallmentAt>("nextinstallmentat",
                                                                                       "NextInstallmentAt"),
            OMColumns::amount<&OMLoan::OverduedAmount, &OMLoan::setOverduedAmount>("overduedamount", "OverduedAmount"),
            OMColumns::amount<&OMLoan::PenaltysAmount, &OMLoan::setPenaltysAmount>("penaltysamount", "PenaltysAmount"),
            OMColumns::boolean<&OMLoan::IsRemoved, &OMLoan::setRemoved>("isremoved", "IsRemoved"),
            OMColumns::date<&OMLoan::UpdatedAt, &OMLoan::setUpdatedAt>("updatedat", "UpdatedAt"),
            OMColumns::integer<&OMLoan::Ownership, &OMLoan::setOwnership>("ownership", "Ownership"),
            OMColumns::boolean<&OMLoan::isDetailAvailable, &OMLoan::setDetailAvailable>("detailAvailable",
                                                                                        "DetailAvailable"),
            OMColumns::text<&OMLoan::AutomaticPaymentDepositNumber, &OMLoan::setAutomaticPaymentDepositNumber>(
                "automaticpayment", "AutomaticPaymentDepositNumber"),
            OMColumns::memory<&OMLoan::LinkedDeposit>("LinkedDeposit"),
            OMColumns::memory<&OMLoan::PayedOffAmount>("PayedOffAmount"),
            OMColumns::memory<&OMLoan::ImmatureAmount>("ImmatureAmount"),
            OMColumns::memory<&OMLoan::CompleteAmount>("CompleteAmount"),
            OMColumns::memory<&OMLoan::ClearingAmount>("ClearingAmount"),
            OMColumns::memory<&OMLoan::DiscountAmount>("DiscountAmount"),
            OMColumns::memory<&OMLoan::OverduedDelayDays>("OverduedDelayDays"),
            OMColumns::memory<&OMLoan::IsUpdatedInThisSession>("IsUpdatedInThisSession"),
        },
        [] { return OMLoanRepository::Current(); });
    return table;
}

const OMVerbTable<OMLoan>& OMLoan::Verbs() {
    // One verb, Details, is reported as a change. It asks for the loan's info by its number and
    // hands the answer to afterDetails, and neither the events nor the request carry the verb.
    static const OMVerbTable<OMLoan> verbs{
        {{OMVerbs::Details, DTChangeTypeChanged,
          [](OMLoan& l, const kv::Dictionary&) { return EXRequestFactory::buildInfoRequestForLoan(l.Number()); },
          [](OMLoan& l, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs&) { l.afterDetails(a); }}},
        OMVerbs::Details,
        /*EventsCarryVerb=*/false,
        /*RequestCarriesVerb=*/false,
    };
    return verbs;
}

std::shared_ptr<OMLoan> OMLoan::initWithDataObject(const DOBaseLoan& object) {
    // A missing number or status becomes empty text, the amount goes from double to Decimal, and
    // the name stays empty.
    auto l = std::make_shared<OMLoan>();
    l->setNumber(object.getLoanNumber().value_or(""));
    l->setAmount(kv::Decimal::fromDouble(object.getAmount()));
    l->setStatus(object.getStatus().value_or(""));
    l->setUpdatedAt(DateExtender::now());
    l->setOwnership(0);
    return l;
}

std::shared_ptr<OMLoan> OMLoan::initWithNameAndNumber(const std::string& name, const std::string& number) {
    auto l = std::make_shared<OMLoan>();
    l->setName(name);
    l->setNumber(number);
    return l;
}

std::shared_ptr<OMLoan> OMLoan::initWithNameAndDataObject(const std::string& name, const DOLoan& object) {
    auto l = std::make_shared<OMLoan>();
    l->setName(name);
    l->setNumber(object.getLoanNumber().value_or(""));
    l->setAmount(kv::Decimal::fromDouble(object.getAmount()));
    l->setStatus(object.getStatus().value_or(""));
    // takeDetails runs before the ownership is set, and it also stamps UpdatedAt with now.
    l->takeDetails(object);
    // isMine true gives 2, false gives 3.
    l->setOwnership(object.isMine() ? 2 : 3);
    // Assigned directly, since LinkedDeposit has no setter.
    l->linkedDeposit_ = OMDepositRepository::Current()->leadItem();
    return l;
}

void OMLoan::setNumber(const std::string& number) {
    // Assigns only when Extender::equalsWith reports that the texts differ.
    if (!Extender::equalsWith(number_, number)) number_ = number;
}

void OMLoan::setName(const std::string& name) {
    if (!Extender::equalsWith(name_, name)) name_ = name;
}

void OMLoan::setNextInstallmentAt(kv::Date date) {
    // Compared by raw seconds: an exactly equal value is ignored, and any other value, even the
    // same day at another hour, is stored cut to its date.
    if (date.timeIntervalSince1970() == nextInstallmentAt_.timeIntervalSince1970()) return;
    nextInstallmentAt_ = DateExtender::onlyDateWithTimeIntervalSince1970(date.timeIntervalSince1970());
}

// The next instalment date is today minus the delay. A delay of 3 days gives the date three days
// back, 0 gives today, and a negative delay gives a future date.
void OMLoan::takeDetails(const DOLoan& object) {
    // The counts go in as the server sends them, replacing the null integer.
    setImmatureCount(object.getCountOfImmatureUnpaid());
    setOverduedCount(object.getCountOfMaturedUnpaid());
    setPayedOffCount(object.getCountOfPaid());
    // A positive delay puts the instalment in the past.
    setNextInstallmentAt(
        DateExtender::onlyDateWithTimeIntervalSinceNow(-kSecondsPerDay * object.getDelayForFirstUnpaid()));
    // The double amounts become Decimal, and the overdue total and the penalty both come from this
    // answer.
    setOverduedAmount(kv::Decimal::fromDouble(object.getTotalMaturedUnpaidAmount()));
    setPenaltysAmount(kv::Decimal::fromDouble(object.getPenalty()));
    setUpdatedAt(DateExtender::now());
    // An absent paying account leaves the number empty, which payingDeposit of the loan payment
    // reads as none.
    setAutomaticPaymentDepositNumber(object.getAutomaticPaymentAccountNumber().value_or(""));
}

// Whatever number the answer carries, it is this loan's details.
void OMLoan::afterDetails(const EXExchangeTaskAvecSuccess& answer) {
    // The answer's DOLoan replaces the detail fields, then the loan is saved with both flags
    // false.
    takeDetails(OMAnswer::dataObject<DOLoan>(answer));
    saveChangesAvecNotifyEntityObservers(false, false);
}
