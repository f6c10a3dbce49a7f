#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMCheque.h"
#include "src/Core/ObjectModel/OMColumn.h"
#include "src/Core/ObjectModel/OMPeriodic.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/ObjectModel/OMVerbTable.h"

// The history of an account: the deposit's verbs "statement",
// "statementfiltered", "cheques-incoming", "cheques-outgoing",
// "periodic-select" and "periodic-delete", the lists through which a deposit
// offers its stored lines, cheques and report requests, and the storing of a
// card's statement answers. The deposit's verb and property tables take their
// entries from here; the card's verbs, which need the card's own arguments,
// live with the card and store through here. The deposit and the card are
// reached as accounts only, so the history needs neither class: the deposit
// takes these verbs as its own (OMVerbsOfBase), and the cheques and requests
// it stores link to the deposit through OMLinks.
class OMAccountHistory {
public:
    OMAccountHistory() = delete;

    static std::vector<OMVerb<OMAccount>> depositVerbs();
    // "Statements", "IncomingCheques", "OutgoingCheques", "Periodics", as arrays.
    static std::vector<OMColumn> depositLists();

    // A card's "statement" and "filteredstatement" answers: the card's stored
    // lines are replaced as a deposit's are; a line that cannot be stored is
    // listed all the same.
    static void storeCardStatement(const OMFinancialAccountPtr& card, const EXExchangeTaskAvecSuccess& answer,
                                   DTChangeCompletedEventArgs& event, bool filtered);

    // A verb's text argument, empty when it is missing.
    static std::string textArgument(const kv::Dictionary& args, const char* key);

    // What a verb needs of its arguments, checked before any work starts:
    // "periodic-delete" raises "ArgumentException" without an OMPeriodic
    // under "Periodic".
    static void checkDepositArguments(const std::string& verb, const kv::Dictionary& args);

    // The stored rows of the deposit, each in its repository's order.
    static std::vector<OMStatementPtr> statementsOf(const OMAccount& deposit);
    static std::vector<OMChequePtr> incomingChequesOf(const OMAccount& deposit);
    static std::vector<OMChequePtr> outgoingChequesOf(const OMAccount& deposit);
    static std::vector<OMPeriodicPtr> periodicsOf(const OMAccount& deposit);
    static std::vector<OMStatementPtr> cardStatementsOf(const OMFinancialAccount& card);

    // A class's own table entries followed by the history's.
    template <class T>
    static std::vector<T> joined(std::vector<T> own, const std::vector<T>& history) {
        own.insert(own.end(), history.begin(), history.end());
        return own;
    }

    // An array of the entities, for valueForKey.
    template <class T>
    static kv::Value arrayOf(const std::vector<std::shared_ptr<T>>& list) {
        kv::Array out;
        out.reserve(list.size());
        for (const auto& e : list) out.emplace_back(e);
        return kv::Value(std::move(out));
    }
};
