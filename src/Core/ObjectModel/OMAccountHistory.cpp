#include "src/Core/ObjectModel/OMAccountHistory.h"

#include <typeinfo>

#include "j2c/DataObjects/DOCardStatements.h"
#include "j2c/DataObjects/DOCheques.h"
#include "j2c/DataObjects/DODepositStatements.h"
#include "j2c/DataObjects/DOPeriodicRequests.h"
#include "src/Core/Data/DTChangeType.h"
#include "src/Core/Data/DTEntityBlocks.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMChequeRepository.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/ObjectModel/OMPeriodicRepository.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"

namespace {

using Answer = EXExchangeTaskAvecSuccess;
using Event = DTChangeCompletedEventArgs;

// The deposit itself, for the links of what it stores.
std::shared_ptr<OMDeposit> selfOf(OMAccount& deposit) { return OMLinks::entity<OMDeposit>(deposit.selfEntity()); }
OMFinancialAccountPtr accountOf(OMAccount& account) {
    return std::static_pointer_cast<OMAccount>(account.selfEntity());
}

OMPeriodicPtr periodicArgument(const kv::Dictionary& args) {
    auto it = args.find("Periodic");
    auto periodic = it == args.end() ? nullptr : it->second.objectAs<OMPeriodic>();
    if (!periodic) throw kv::Exception("ArgumentException", "Periodic");
    return periodic;
}

// Hands each line of an answer's list to `f`, in order, skipping an element
// that is not a line. The decoder makes every element of a statement list
// of the list's own class, so that exact class is checked first (a compare)
// and only anything else pays for a full cast; no handle is copied.
template <class E, class F>
void forEachLineOf(const DOList<E>& list, F&& f) {
    const kv::Value& value = list.value();
    if (!value.isArray()) return;
    for (const kv::Value& element : value.array()) {
        const kv::Object* object = element.object().get();
        if (!object) continue;
        const E* line = typeid(*object) == typeid(E) ? static_cast<const E*>(object) : dynamic_cast<const E*>(object);
        if (line) f(*line);
    }
}

// Replaces an account's stored lines with an answer's, whole or not at all:
// an error part way leaves the stored lines as they were. The full form
// raises when a line cannot be removed or stored; the filtered form keeps the
// stored lines when the answer brings none, and lists a line it could not store.
void replaceLines(const std::vector<OMStatementPtr>& lines, int32_t type, int32_t accountId, bool filtered,
                  bool raiseOnFailure, Event& event) {
    auto repository = OMStatementRepository::Current();
    OMWork::allOrNothing([&] {
        if (!filtered || !lines.empty()) {
            if (!repository->removeStatementsOfAccount(type, accountId) && raiseOnFailure) {
                OMRepository::removeFailure();
            }
        }
        repository->storeAnswerLines(lines, type, accountId, raiseOnFailure, event);
    });
}

// "statement" replaces the deposit's lines with the answer's; the filtered
// form does so only when the answer brings lines. The answer is read and
// type-checked before anything stored is removed.
void afterStatement(OMAccount& deposit, const Answer& answer, Event& event, bool filtered) {
    const auto list = OMAnswer::dataObject<DODepositStatements>(answer).getStatements();
    auto self = accountOf(deposit);
    std::vector<OMStatementPtr> lines;
    lines.reserve(list.size());
    DTEntityBlocks blocks;
    forEachLineOf(list, [&](const DODepositStatement& line) {
        lines.push_back(OMStatement::initWithDepositAndDataObject(blocks, self, line));
    });
    replaceLines(lines, StatementTypeDeposit, deposit.Id(), filtered, !filtered, event);
}

void afterCheques(OMAccount& deposit, const Answer& answer, Event& event) {
    const auto list = OMAnswer::dataObject<DOCheques>(answer).getCheques();
    std::vector<std::shared_ptr<DOCheque>> elements;
    for (const auto& element : list) {
        if (element) elements.push_back(element);
    }
    OMChequeRepository::Current()->mergeAnswer(elements, selfOf(deposit), event);
}

// The deposit's requests are replaced by the answer's. A request whose
// deposit number matches no stored deposit belongs to the deposit that asked:
// without a deposit it would be listed by none and never cleared.
void afterPeriodicSelect(OMAccount& deposit, const Answer& answer, Event& event) {
    const auto list = OMAnswer::dataObject<DOPeriodicRequests>(answer).getPeriodicRequestsDto();
    auto self = selfOf(deposit);
    std::vector<OMPeriodicPtr> requests;
    for (const auto& element : list) {
        if (!element) continue;
        auto periodic = OMPeriodic::initWithDataObject(*element);
        if (!periodic->Deposit()) periodic->setDeposit(self);
        requests.push_back(periodic);
    }
    auto repository = OMPeriodicRepository::Current();
    repository->clearByDeposit(deposit.Id());
    for (const auto& periodic : requests) {
        if (!repository->addAndSaveChangesAndNotifyChanges(periodic, true, false)) {
            throw kv::Exception("AddEntity", "repository insert failure");
        }
        event.addChangedItem(periodic);
    }
}

EXRequestPtr periodicDeleteRequest(OMAccount& deposit, const kv::Dictionary& args) {
    auto periodic = periodicArgument(args);
    EXPeriodicArgs fields = periodic->periodicArgs();
    if (!periodic->Deposit()) fields.DepositNumber = deposit.Number();
    auto request = EXRequestFactory::buildCancelPeriodicRequestForPeroidic(fields);
    request->Info()["Periodic"] = kv::Value(periodic);
    return request;
}

// The server said yes: the request goes, and the periodic repository's
// handlers hear of it. The deposit's own event lists nothing.
void afterPeriodicDelete(OMAccount&, const Answer& answer, Event&) {
    if (!answer.Request()) return;
    if (auto periodic = answer.Request()->Info()["Periodic"].objectAs<OMPeriodic>()) {
        OMPeriodicRepository::Current()->remove(periodic);
    }
}

}  // namespace

std::vector<OMVerb<OMAccount>> OMAccountHistory::depositVerbs() {
    return {
        {OMVerbs::Statement, DTChangeTypeChanged,
         [](OMAccount& d, const kv::Dictionary&) {
             return EXRequestFactory::buildStatementRequestForDeposit(d.Number());
         },
         [](OMAccount& d, const Answer& a, Event& e) { afterStatement(d, a, e, false); }},
        {OMVerbs::StatementFiltered, DTChangeTypeChanged,
         [](OMAccount& d, const kv::Dictionary& args) {
             return EXRequestFactory::buildStatementRequestForDepositAndMinDateAndMaxDate(
                 d.Number(), textArgument(args, "MinDate"), textArgument(args, "MaxDate"));
         },
         [](OMAccount& d, const Answer& a, Event& e) { afterStatement(d, a, e, true); }},
        {OMVerbs::ChequesIncoming, DTChangeTypeChanged,
         [](OMAccount& d, const kv::Dictionary&) {
             return EXRequestFactory::buildLastStatusRequestForChequeType(ChequeTypeIncoming, d.Number());
         },
         afterCheques},
        {OMVerbs::ChequesOutgoing, DTChangeTypeChanged,
         [](OMAccount& d, const kv::Dictionary&) {
             return EXRequestFactory::buildLastStatusRequestForChequeType(ChequeTypeOutgoing, d.Number());
         },
         afterCheques},
        {OMVerbs::PeriodicSelect, DTChangeTypeAdded,
         [](OMAccount& d, const kv::Dictionary&) {
             return EXRequestFactory::buildPeriodicsListRequestForDeposit(d.Number());
         },
         afterPeriodicSelect},
        {OMVerbs::PeriodicDelete, DTChangeTypeRemoved, periodicDeleteRequest, afterPeriodicDelete},
    };
}

// The card's forms follow the deposit's; a line that cannot be stored is
// listed all the same.
void OMAccountHistory::storeCardStatement(const OMFinancialAccountPtr& card, const Answer& answer, Event& event,
                                          bool filtered) {
    const auto list = OMAnswer::dataObject<DOCardStatements>(answer).getCardStatements();
    std::vector<OMStatementPtr> lines;
    lines.reserve(list.size());
    DTEntityBlocks blocks;
    forEachLineOf(list, [&](const DOCardStatement& line) {
        lines.push_back(OMStatement::initWithCardAndDataObject(blocks, card, line));
    });
    replaceLines(lines, StatementTypeCard, card->Id(), filtered, false, event);
}

std::string OMAccountHistory::textArgument(const kv::Dictionary& args, const char* key) {
    auto it = args.find(key);
    return it == args.end() ? std::string() : it->second.asText();
}

void OMAccountHistory::checkDepositArguments(const std::string& verb, const kv::Dictionary& args) {
    if (verb == OMVerbs::PeriodicDelete) periodicArgument(args);
}

std::vector<OMColumn> OMAccountHistory::depositLists() {
    return {
        OMColumns::computed<OMAccount>("Statements", [](const OMAccount& d) { return arrayOf(statementsOf(d)); }),
        OMColumns::computed<OMAccount>("IncomingCheques",
                                       [](const OMAccount& d) { return arrayOf(incomingChequesOf(d)); }),
        OMColumns::computed<OMAccount>("OutgoingCheques",
                                       [](const OMAccount& d) { return arrayOf(outgoingChequesOf(d)); }),
        OMColumns::computed<OMAccount>("Periodics", [](const OMAccount& d) { return arrayOf(periodicsOf(d)); }),
    };
}

std::vector<OMStatementPtr> OMAccountHistory::statementsOf(const OMAccount& deposit) {
    return OMStatementRepository::Current()->statementsOfAccount(StatementTypeDeposit, deposit.Id());
}

std::vector<OMChequePtr> OMAccountHistory::incomingChequesOf(const OMAccount& deposit) {
    return OMChequeRepository::Current()->chequesOfDeposit(ChequeTypeIncoming, deposit.Id());
}

std::vector<OMChequePtr> OMAccountHistory::outgoingChequesOf(const OMAccount& deposit) {
    return OMChequeRepository::Current()->chequesOfDeposit(ChequeTypeOutgoing, deposit.Id());
}

std::vector<OMPeriodicPtr> OMAccountHistory::periodicsOf(const OMAccount& deposit) {
    return OMPeriodicRepository::Current()->periodicsOfDeposit(deposit.Id());
}

std::vector<OMStatementPtr> OMAccountHistory::cardStatementsOf(const OMFinancialAccount& card) {
    return OMStatementRepository::Current()->statementsOfAccount(StatementTypeCard, card.Id());
}
