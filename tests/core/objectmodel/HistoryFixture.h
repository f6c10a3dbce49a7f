#pragma once

#include <sqlite3.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sim/bank/HistoryScripts.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {

// The demo customer's current account and first card (PIN 1234, CVV2 567,
// expiry 0512).
inline constexpr const char* kHistoryDeposit = "0201-4455667-1";
inline constexpr const char* kHistoryCard = "9997998234567890";

// Acts as the deposit's statement, cheque and periodic pages and the card's
// statement page: told of a notice, it first leaves the handlers of the
// account it shows (while the account is still telling), then keeps only the
// events of the verbs it asks for itself.
class AccountPage : public DTChangeEventHandler, public std::enable_shared_from_this<AccountPage> {
public:
    AccountPage(const std::shared_ptr<OMEntity>& shown, std::set<std::string> verbs)
        : shown_(shown), verbs_(std::move(verbs)) {}
    void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr& args) override {
        leave();
        if (verbs_.count(args->Verb())) completed.push_back(args);
    }
    void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) override {
        leave();
        if (verbs_.count(args->Verb())) failed.push_back(args);
    }
    size_t told = 0;
    std::vector<DTChangeCompletedEventArgsPtr> completed;
    std::vector<DTChangeExceptionEventArgsPtr> failed;

private:
    void leave() {
        ++told;
        if (auto shown = shown_.lock()) shown->excludeChangeEventHandler(shared_from_this());
    }
    std::weak_ptr<OMEntity> shown_;
    std::set<std::string> verbs_;
};

// The Ids of a list of entities, in order.
template <class List>
std::vector<int32_t> idsOf(const List& list) {
    std::vector<int32_t> out;
    for (const auto& e : list) out.push_back(std::dynamic_pointer_cast<DTEntity>(e)->Id());
    return out;
}

class HistoryFixture : public ObjectModelFixture {
protected:
    OMDepositPtr storedDeposit(const std::string& number = kHistoryDeposit) {
        return OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership(number, AccountOwnershipOwn));
    }
    OMCardPtr storedCard(const std::string& number = kHistoryCard) {
        auto card = OMCardRepository::Current()->add(OMCard::newWithNumberAndOwnership(number, AccountOwnershipOwn));
        card->setPIN("1234");
        card->setCVV("567");
        card->setExpiresAt("0512");
        return card;
    }

    // Runs one verb of the account with a page that asks for it, until the
    // page has been told; the page holds what it took.
    template <class Account>
    std::shared_ptr<AccountPage> run(const std::shared_ptr<Account>& account, const std::string& verb,
                                     const kv::Dictionary& args = {}) {
        auto page = std::make_shared<AccountPage>(account, std::set<std::string>{verb});
        account->changeWithVerb(verb, args, page);
        EXPECT_TRUE(runUntil([&] { return page->told > 0; })) << verb;
        EXPECT_TRUE(settle());
        EXPECT_FALSE(account->isChangeInProgress());
        return page;
    }

    // The Ids of the rows a query selects, in order.
    std::vector<int32_t> rowIds(const std::string& sql) const {
        std::vector<int32_t> out;
        for (const auto& row : peek().rows(sql)) out.push_back(std::stoi(row[0]));
        return out;
    }
};

}  // namespace kvtest
