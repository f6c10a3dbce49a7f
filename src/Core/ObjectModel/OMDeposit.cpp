/*
 * Defines the deposit entity: its table columns, its server verbs, its factories, the handlers for
 * its answers, and its history lists. Both the columns and the verbs are joined with those
 * OMAccountHistory gives. The Balance and Iban verbs each build a request from the deposit's
 * Number and save their answers without notifying observers. The history lists are computed by
 * OMAccountHistory on each call. Loading this file registers the deposit repository under Deposits
 * for both OMDeposit and OMFinancialAccount links.
 */
#include "src/Core/ObjectModel/OMDeposit.h"

#include "j2c/DataObjects/DODeposit.h"
#include "j2c/DataObjects/DODepositBalances.h"
#include "j2c/DataObjects/DOIban.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAccountHistory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/ObjectModel/OMVerbs.h"

namespace {

// Cheques, report requests, standing orders and events link to their deposit;
// statement lines and transfers to their account.
const bool linked = OMLinks::provideRepository<OMDeposit, OMDepositRepository>(DTTables::Deposits) &&
                    OMLinks::provideRepository<OMFinancialAccount, OMDepositRepository>(DTTables::Deposits);

}  // namespace

const OMEntityTable& OMDeposit::Table() {
    // The deposit's own columns are joined with the list properties from
    // OMAccountHistory::depositLists into one table.
    static const OMEntityTable table(
        DTTables::Deposits,
        OMAccountHistory::joined(
            {
                OMColumns::id(),
                OMColumns::text<&OMDeposit::Number, &OMDeposit::setNumber>("number", "Number"),
                OMColumns::text<&OMDeposit::Name, &OMDeposit::setName>("name", "Name"),
                OMColumns::reference<&OMDeposit::Currency, &OMDeposit::setCurrency>("currencyid", "Currency",
                                                                                    DTTables::Currencys),
                OMColumns::integer<&OMDeposit::DepositType, &OMDeposit::setDepositType>("type", "DepositType"),
                OMColumns::amount<&OMDeposit::Withdrawable, &OMDeposit::setWithdrawable>("withdrawable",
                                                                                         "Withdrawable"),
                OMColumns::amount<&OMDeposit::NetDeposited, &OMDeposit::setNetDeposited>("netdeposited",
                                                                                         "NetDeposited"),
                OMColumns::date<&OMDeposit::UpdatedAt, &OMDeposit::setUpdatedAt>("updatedat", "UpdatedAt"),
                OMColumns::text<&OMDeposit::IBAN, &OMDeposit::setIBAN>("iban", "IBAN"),
                OMColumns::boolean<&OMDeposit::IsRemoved, &OMDeposit::setRemoved>("isremoved", "IsRemoved"),
                OMColumns::integer<&OMDeposit::Ownership, &OMDeposit::setOwnership>("ownership", "Ownership"),
                OMColumns::boolean<&OMDeposit::IsPreferred, &OMDeposit::setPreferred>("ispreferred", "IsPreferred"),
            },
            OMAccountHistory::depositLists()),
        [] { return OMDepositRepository::Current(); });
    return table;
}

const OMVerbTable<OMDeposit>& OMDeposit::Verbs() {
    // The Balance and Iban verbs are joined with the shared history verbs, which are adapted to
    // OMDeposit through OMVerbsOfBase.
    static const OMVerbTable<OMDeposit> verbs{OMAccountHistory::joined(
        {
            {OMVerbs::Balance, DTChangeTypeChanged,
             [](OMDeposit& d, const kv::Dictionary&) {
                 // The request carries only the deposit's Number, and the args dictionary is
                 // ignored. The Iban verb below does the same.
                 return EXRequestFactory::buildBalanceRequestForDeposit(d.Number());
             },
             [](OMDeposit& d, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 d.afterBalance(a, e);
             }},
            {OMVerbs::Iban, DTChangeTypeChanged,
             [](OMDeposit& d, const kv::Dictionary&) {
                 return EXRequestFactory::buildIbanRequestForDeposit(d.Number());
             },
             [](OMDeposit& d, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 d.afterIban(a, e);
             }},
        },
        OMVerbsOfBase<OMDeposit>(OMAccountHistory::depositVerbs()))};
    return verbs;
}

std::shared_ptr<OMDeposit> OMDeposit::newWithNumberAndOwnership(const std::string& number, int32_t ownership) {
    // The deposit gets an empty name.
    return newWithNumberAndName(number, "", ownership);
}

std::shared_ptr<OMDeposit> OMDeposit::newWithNumberAndName(const std::string& number, const std::string& name,
                                                           int32_t ownership) {
    auto d = std::make_shared<OMDeposit>();
    d->setNumber(number);
    d->setName(name);
    d->setOwnership(ownership);
    // A hand-made deposit is stamped now and always typed General, whatever its ownership.
    d->setUpdatedAt(DateExtender::now());
    d->setDepositType(DepositTypeGeneral);
    return d;
}

std::shared_ptr<OMDeposit> OMDeposit::initWithDataObject(const DODeposit& object) {
    auto d = std::make_shared<OMDeposit>();
    d->setNumber(object.getNumber().value_or(""));
    // A missing or empty currency code leaves the deposit without a currency. An unknown code sets
    // whatever the lookup answers.
    if (auto code = object.getCurrency(); code && !code->empty()) {
        d->setCurrency(OMLinks::bySign<OMCurrency>(DTTables::Currencys, *code));
    }
    const auto group = object.getGroup();
    // A missing group or group 0 gives Current, and any other group gives General. Example: group
    // 2 gives General.
    d->setDepositType(!group || *group == 0 ? DepositTypeCurrent : DepositTypeGeneral);
    // Every deposit built from a server object counts as the customer's own.
    d->setOwnership(AccountOwnershipOwn);
    d->setUpdatedAt(DateExtender::now());
    return d;
}

void OMDeposit::afterBalance(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs&) {
    // Only the first balance element is used, and the event is left untouched.
    auto balance =
        OMAnswer::first(OMAnswer::dataObject<DODepositBalances>(answer).getDepositBalances(), "depositBalances");
    // The available balance becomes Withdrawable and the balance becomes NetDeposited.
    setWithdrawable(amountOfAnswer(balance->getAvailableBalance()));
    setNetDeposited(amountOfAnswer(balance->getBalance()));
    setUpdatedAt(DateExtender::now());
    // The new values are saved without notifying observers.
    saveChangesAvecNotifyEntityObservers(false, false);
}

void OMDeposit::afterIban(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs&) {
    // A missing IBAN stores "". The value is assigned straight to the field rather than through
    // setIBAN.
    iban_ = OMAnswer::dataObject<DOIban>(answer).getIbanNumber().value_or("");
    saveChangesAvecNotifyEntityObservers(false, false);
}

void OMDeposit::changeWithVerb(const std::string& verb, const kv::Dictionary& args,
                               const DTChangeEventHandlerPtr& handler) {
    // The arguments are checked for the verb before the shared change path is entered.
    OMAccountHistory::checkDepositArguments(verb, args);
    OMChangable::changeWithVerb(verb, args, handler);
}

// Each list is rebuilt by OMAccountHistory from this deposit on every call. Nothing is cached
// here.
std::vector<OMStatementPtr> OMDeposit::Statements() const { return OMAccountHistory::statementsOf(*this); }
std::vector<OMChequePtr> OMDeposit::IncomingCheques() const { return OMAccountHistory::incomingChequesOf(*this); }
std::vector<OMChequePtr> OMDeposit::OutgoingCheques() const { return OMAccountHistory::outgoingChequesOf(*this); }
std::vector<OMPeriodicPtr> OMDeposit::Periodics() const { return OMAccountHistory::periodicsOf(*this); }
