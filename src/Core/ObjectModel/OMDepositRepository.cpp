/*
 * Server work and queries of the deposit table. The verb table ties "update" to the deposit list
 * request and "verify" to an info request for one number. The probe deposit rides in the request's
 * Info under kProbe, so the verify completion can read it back. Both completions use adoptAsOwn to
 * turn a stored counterparty the bank lists into one of the customer's deposits. The query methods
 * then filter stored deposits by Ownership, DepositType and whether they are counterparties.
 */
#include "src/Core/ObjectModel/OMDepositRepository.h"

#include <map>
#include <set>

#include "halvik/Extenders/Extender.h"
#include "j2c/DataObjects/DODeposits.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMCounterparty.h"
#include "src/Core/ObjectModel/OMVerbs.h"

namespace {

// The same key names the probe in the verb arguments and in the request's Info, which links
// startWork to the completion.
const char* const kProbe = "Deposit";

// A stored counterparty that the bank's answer shows to be the customer's
// own (the deposit list, or a verified deposit the customer typed) becomes
// one of the customer's deposits, keeping its row and what refers to it.
void adoptAsOwn(OMDeposit& known, const OMDeposit& answered) {
    // Number and Id are left alone, so the row and whatever points at it stay as they are. Name is
    // copied only when the answer has one, so an empty answered name keeps the customer's own.
    known.setOwnership(answered.Ownership());
    known.setDepositType(answered.DepositType());
    known.setCurrency(answered.Currency());
    if (!answered.Name().empty()) known.setName(answered.Name());
    known.setUpdatedAt(answered.UpdatedAt());
}

}  // namespace

const OMVerbTable<OMDepositRepository>& OMDepositRepository::Verbs() {
    // Built once on first use. Update is the default verb, and events do not name their verb.
    static const OMVerbTable<OMDepositRepository> verbs{
        {
            {OMVerbs::Update, DTChangeTypeAdded,
             [](OMDepositRepository&, const kv::Dictionary&) { return EXRequestFactory::buildDepositListRequest(); },
             [](OMDepositRepository& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 r.afterExchangeCompletedOnUpdate(a, e);
             }},
            {OMVerbs::Verify, DTChangeTypeChanged,
             [](OMDepositRepository&, const kv::Dictionary& args) {
                 auto probe = args.at(kProbe).objectAs<OMDeposit>();
                 auto request = EXRequestFactory::buildInfoRequestForDeposit(probe->Number());
                 // The answer carries only the server's data; this copy is how
                 // afterExchangeCompletedOnVerify gets back the name the customer typed.
                 request->Info()[kProbe] = kv::Value(probe);
                 return request;
             },
             [](OMDepositRepository& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 r.afterExchangeCompletedOnVerify(a, e);
             }},
        },
        OMVerbs::Update,
        /*EventsCarryVerb=*/false,
    };
    return verbs;
}

void OMDepositRepository::verify(const OMDepositPtr& probe, const DTChangeEventHandlerPtr& handler) {
    // With no probe no work starts and the handler is never called.
    if (!probe) return;
    startWork(OMVerbs::Verify, {{kProbe, kv::Value(probe)}}, handler);
}

void OMDepositRepository::afterExchangeCompletedOnUpdate(const EXExchangeTaskAvecSuccess& answer,
                                                         DTChangeCompletedEventArgs& event) {
    std::vector<MergeItem> items;
    // If two elements share a number, the map keeps the first while items gets both.
    std::map<std::string, std::shared_ptr<DODeposit>> answered;
    for (const auto& o : OMAnswer::dataObject<DODeposits>(answer).getDeposits()) {
        // An element without a number names no deposit: it would become an
        // own deposit offered as a source.
        if (!o || o->getNumber().value_or("").empty()) continue;
        answered.emplace(o->getNumber().value_or(""), o);
        items.push_back({o->getNumber().value_or(""), [o] { return OMDeposit::initWithDataObject(*o); }});
    }
    mergeByKey(
        items, "Number",
        [&answered](OMEntity& entity) {
            auto& known = static_cast<OMDeposit&>(entity);
            if (OMCounterparty::is(known)) {
                if (auto o = answered.find(known.Number()); o != answered.end()) {
                    // A fresh deposit from the element gives the counterparty the same Ownership
                    // 0, type and currency a newly listed deposit would get.
                    adoptAsOwn(known, *OMDeposit::initWithDataObject(*o->second));
                }
            }
            reviveAndSave(known);
        },
        event);
}

void OMDepositRepository::afterExchangeCompletedOnVerify(const EXExchangeTaskAvecSuccess& answer,
                                                         DTChangeCompletedEventArgs& event) {
    auto list = OMAnswer::dataObject<DODeposits>(answer).getDeposits();
    // Only the first element counts. An empty list, a null first element or one with no number
    // leave the event with neither item nor tag: the "no such deposit" case.
    if (list.empty() || !list[0] || list[0]->getNumber().value_or("").empty()) return;
    const auto& first = *list[0];
    auto probe = answer.Request()->Info()[kProbe].objectAs<OMDeposit>();
    auto deposit = OMDeposit::initWithDataObject(first);
    // For a known counterparty this name reaches adoptAsOwn too. A typed name replaces the stored
    // one; an empty typed name keeps it.
    if (probe) deposit->setName(probe->Name());
    if (auto known = entityWithKey("Number", first.getNumber().value_or(""))) {
        auto& stored = static_cast<OMDeposit&>(*known);
        // Known only as a counterparty, it was never listed: the customer adds it now.
        const bool adopted = OMCounterparty::is(stored);
        if (adopted) adoptAsOwn(stored, *deposit);
        reviveAndSave(stored);
        if (adopted) {
            // An adopted counterparty is reported as a changed item. A deposit that was already
            // the customer's gets only the tag.
            event.addChangedItem(known);
        } else {
            event.setTag(kv::Value("FoundButNotNew"));
        }
        return;
    }
    // An unknown number is stored now and listed in the event.
    event.addChangedItem(addFromAnswer(deposit));
}

bool OMDepositRepository::listsExactlyOwnDepositsIn(const EXExchangeTaskAvecSuccess& answer) const {
    // Sets drop empty numbers and duplicates. Example: listed {A, B} against own {A, B} is true,
    // against own {A} false; no own deposits at all is always false.
    std::set<std::string> listed;
    for (const auto& o : OMAnswer::dataObject<DODeposits>(answer).getDeposits()) {
        const auto number = o ? o->getNumber().value_or("") : "";
        if (!number.empty()) listed.insert(number);
    }
    std::set<std::string> own;
    // Removed ones too: the customer only hid them.
    for (const auto& d : items())
        if (d->Ownership() == AccountOwnershipOwn && !d->Number().empty()) own.insert(d->Number());
    return !own.empty() && listed == own;
}

std::vector<CETitleValuePtr> OMDepositRepository::getAsSource() const {
    std::vector<CETitleValuePtr> out;
    for (const auto& d : toTypedArray()) {
        // Only Ownership 0 counts; deposits the customer added as own (2) are not offered as
        // sources.
        if (d->Ownership() == AccountOwnershipOwn) out.push_back(d->titleValue());
    }
    return out;
}

std::vector<CETitleValuePtr> OMDepositRepository::getAsSourceFilteredByCurrency(const OMCurrencyPtr& currency) const {
    std::vector<CETitleValuePtr> out;
    for (const auto& d : toTypedArray()) {
        // A null currency, on either side, gives no items; currencies are matched by Code.
        if (d->Ownership() != AccountOwnershipOwn || !d->Currency() || !currency) continue;
        if (d->Currency()->Code() == currency->Code()) out.push_back(d->titleValue());
    }
    return out;
}

std::vector<CETitleValuePtr> OMDepositRepository::getAsTarget() const {
    std::vector<CETitleValuePtr> out;
    // Every deposit, whatever its ownership.
    for (const auto& d : toTypedArray()) out.push_back(d->titleValue());
    return out;
}

size_t OMDepositRepository::countByType(int32_t type) const {
    size_t n = 0;
    // Counterparties are skipped, removed deposits counted.
    for (const auto& d : items()) n += d->DepositType() == type && !OMCounterparty::is(*d) ? 1 : 0;
    return n;
}

// The index is zero-based over the same deposits countByType counts, so any index below
// countByType(type) is found. Example: types [1, 2, 1] with type 1 and index 1 gives the third
// item.
OMDepositPtr OMDepositRepository::getByTypeAndIndex(int32_t type, size_t index) const {
    size_t n = 0;
    for (const auto& d : items()) {
        if (d->DepositType() != type || OMCounterparty::is(*d)) continue;
        if (n++ == index) return d;
    }
    throw kv::Exception("IndexOutOfRangeException", "index beyond the deposits of the type");
}

std::vector<OMDepositPtr> OMDepositRepository::toArrayByDepositType(int32_t type) const {
    std::vector<OMDepositPtr> out;
    for (const auto& d : items()) {
        // Unlike countByType, removed deposits are skipped here, so this list can be shorter than
        // that count.
        if (d->DepositType() == type && !d->IsRemoved() && !OMCounterparty::is(*d)) out.push_back(d);
    }
    return out;
}

int OMDepositRepository::numberOfDepositType() {
    // Reads the current repository, which is why this can be static.
    for (const auto& d : Current()->toTypedArray()) {
        if (d->DepositType() == DepositTypeUnknown && !OMCounterparty::is(*d)) return 3;
    }
    return 2;
}

std::vector<int32_t> OMDepositRepository::arrayOfDepositTypes() {
    return {DepositTypeCurrent, DepositTypeGeneral, DepositTypeUnknown};
}

int32_t OMDepositRepository::depositTypeFromNumber(const kv::Value& number) {
    // Example: 2 stays 2, while 5 or a non-number becomes 0.
    const auto n = number.asInteger();
    return n == DepositTypeCurrent || n == DepositTypeGeneral ? static_cast<int32_t>(n) : DepositTypeUnknown;
}
