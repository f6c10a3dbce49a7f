/*
 * Tests how transaction records are written to the transactions table and read back, and how the
 * repository groups them by type. It also covers type names by language, the currency a record
 * reports and property lookup by name. The fixture's stored helper adds a new deposit or card to
 * its repository and returns what add gives back. record builds an unsaved transaction around the
 * given accounts, always with the same labels, amount and time. kindOf classifies an account after
 * reload by its dynamic type. Freeing the current repositories forces the next Current() call to
 * build its entities from the tables.
 */
#include <string>
#include <vector>

#include "platform/foundation/Localization.h"
#include "platform/foundation/UserDefaults.h"
#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

// None covers both a missing account and an entity of any other type.
enum class Kind { None, Deposit, Card };

class TransactionRecordTest : public ObjectModelStoreTest {
protected:
    // Any kind other than Deposit or Card stores nothing and gives null.
    OMEntityPtr stored(Kind kind, const std::string& number) {
        if (kind == Kind::Deposit)
            return OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership(number, 0));
        if (kind == Kind::Card) return OMCardRepository::Current()->add(OMCard::newWithNumberAndOwnership(number, 0));
        return nullptr;
    }
    // Both labels are set whatever the accounts, so the reload test can tell which labels the
    // table gives back for each type.
    OMTransactionPtr record(int32_t type, const OMEntityPtr& source, const OMEntityPtr& target,
                            const std::string& referral) {
        auto t = std::make_shared<OMTransaction>();
        t->setType(type);
        t->setSource(source);
        t->setTarget(target);
        t->setSourceTag("source label");
        t->setTargetTag("target label");
        t->setAmount(*kv::Decimal::parse("1250000.5"));
        t->setCommittedAt(kv::Date(1710837000.25));
        t->setReferralNumber(referral);
        return t;
    }
    // Deposit is tried before Card. A null pointer or any other entity type gives None.
    static Kind kindOf(const OMEntityPtr& account) {
        if (!account) return Kind::None;
        if (std::dynamic_pointer_cast<OMDeposit>(account)) return Kind::Deposit;
        if (std::dynamic_pointer_cast<OMCard>(account)) return Kind::Card;
        return Kind::None;
    }
};

TEST_F(TransactionRecordTest, RecordsOfEveryTypeReloadWithTheirAccountsFromTheTableTheTypeNames) {
    // Deposits and cards both start at row 1: only the type tells which table an id points into.
    auto deposit1 = stored(Kind::Deposit, "0201-4455667-1");
    auto deposit2 = stored(Kind::Deposit, "0301-1122334-1");
    auto card1 = stored(Kind::Card, "9997998234567890");
    auto card2 = stored(Kind::Card, "9999867033445566");
    ASSERT_TRUE(deposit1 && deposit2 && card1 && card2);
    // The first deposit and the first card share an Id, so a reload that looked in the wrong table
    // would still find an entity. Only the kind check catches that.
    ASSERT_EQ(deposit1->Id(), card1->Id());

    struct Case {
        int32_t type;
        OMEntityPtr source, target;
        Kind sourceKind, targetKind;  // after the reload
        // True where the target label is expected back after the reload.
        bool keepsTargetTag;
    };
    // Types 7 and 8 keep the target label and have no target account. Type 9 also has no target,
    // yet loses the label.
    const Case cases[] = {
        {1, deposit1, deposit2, Kind::Deposit, Kind::Deposit, false},
        {2, deposit1, deposit2, Kind::Deposit, Kind::Deposit, false},
        {3, deposit1, deposit2, Kind::Deposit, Kind::Deposit, false},
        {4, deposit1, deposit2, Kind::Deposit, Kind::Deposit, false},
        {5, card1, card2, Kind::Card, Kind::Card, false},
        {6, card1, deposit2, Kind::Card, Kind::Deposit, false},
        {7, nullptr, nullptr, Kind::None, Kind::None, true},
        {8, card1, nullptr, Kind::Card, Kind::None, true},
        {9, card1, nullptr, Kind::Card, Kind::None, false},
    };
    auto handler = std::make_shared<RecordingChangeHandler>();
    // The handler hears every change of the repository. Because types are added 1 to 9 in order,
    // after adding type N it has heard exactly N events.
    OMTransactionRepository::Current()->includeChangeEventHandler(handler);
    for (const auto& c : cases) {
        auto t = record(c.type, c.source, c.target, "REF-" + std::to_string(c.type));
        ASSERT_EQ(OMTransactionRepository::Current()->add(t), t);
        EXPECT_TRUE(t->isPersisted());
        ASSERT_EQ(handler->heard.size(), static_cast<size_t>(c.type));
        EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeAdded);
        EXPECT_EQ(handler->last().completed->ChangedItems().at(0), t);
    }
    // What a record stores: the accounts by row id (0 for none) and both labels.
    const auto rows = peek().rows(
        "SELECT sourceid, sourcetag, targetid, targettag, type, amount, committedat, "
        "referralnumber FROM transactions ORDER BY _id");
    ASSERT_EQ(rows.size(), 9u);
    // Index 6 is the seventh record, of type 7. Its amount and time come back as the text record
    // wrote.
    EXPECT_EQ(rows[6], (std::vector<std::string>{"0", "source label", "0", "target label", "7", "1250000.5",
                                                 "1710837000.25", "REF-7"}));
    // Index 4 is type 5, whose two account ids are card row ids.
    EXPECT_EQ(rows[4][0], std::to_string(card1->Id()));
    EXPECT_EQ(rows[4][2], std::to_string(card2->Id()));

    // Every cached entity is dropped, so the repository and the accounts it points at are rebuilt
    // from the tables.
    OMRepository::freeCurrentRepositories();
    auto repository = OMTransactionRepository::Current();
    ASSERT_EQ(repository->count(), 9u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Records reload in insertion order, so type N sits at index N-1.
        auto t = repository->items()[static_cast<size_t>(c.type - 1)];
        EXPECT_EQ(t->Type(), c.type);
        EXPECT_EQ(t->Amount().toString(), "1250000.5");
        EXPECT_EQ(t->CommittedAt().timeIntervalSince1970(), 1710837000.25);
        EXPECT_EQ(t->ReferralNumber(), "REF-" + std::to_string(c.type));
        EXPECT_EQ(kindOf(t->Source()), c.sourceKind);
        EXPECT_EQ(kindOf(t->Target()), c.targetKind);
        // Account ids are compared only where the case gave an account.
        if (c.source) {
            EXPECT_EQ(t->Source()->Id(), c.source->Id());
        }
        if (c.target) {
            EXPECT_EQ(t->Target()->Id(), c.target->Id());
        }
        // The source label is read back only for a loan payment (the deposit it
        // was paid from); the target label only where there is no target account.
        EXPECT_EQ(t->SourceTag(), c.type == TransactionType::PaymentLoan ? "source label" : "");
        EXPECT_EQ(t->TargetTag(), c.keepsTargetTag ? "target label" : "");
        // A transaction's text form is its type number.
        EXPECT_EQ(t->toString(), std::to_string(c.type));
    }
    // Reloaded accounts are the repositories' own entities.
    EXPECT_EQ(repository->items()[4]->Source(), OMCardRepository::Current()->getById(card1->Id()));
    // valueForKey("Source") wraps the same entity the accessor returns.
    EXPECT_EQ(repository->items()[0]->valueForKey("Source").objectAs<OMEntity>(),
              OMDepositRepository::Current()->getById(deposit1->Id()));
}

TEST_F(TransactionRecordTest, ARecordWhoseTargetWasDeletedLoadsWithoutTarget) {
    auto source = stored(Kind::Deposit, "0201-4455667-1");
    auto target = stored(Kind::Deposit, "0301-1122334-1");
    ASSERT_TRUE(OMTransactionRepository::Current()->add(record(4, source, target, "R1")));
    // The transaction row still refers to the removed deposit's id. The reload must give no target
    // rather than fail or keep a stale entity.
    ASSERT_TRUE(OMDepositRepository::Current()->remove(std::static_pointer_cast<OMDeposit>(target)));
    OMRepository::freeCurrentRepositories();
    auto t = OMTransactionRepository::Current()->leadItem();
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->Source());
    EXPECT_EQ(t->Source()->valueForKey("Number").asText(), "0201-4455667-1");
    EXPECT_EQ(t->Target(), nullptr);
}

TEST_F(TransactionRecordTest, HistoryListsGiveSectionsCountsAndRowsByType) {
    auto deposit = stored(Kind::Deposit, "0201-4455667-1");
    auto repository = OMTransactionRepository::Current();
    // Eleven records with referrals R0 to R10 by position. Type 3 sits at positions 0, 2 and 9,
    // and type 8 at position 4.
    const int32_t types[] = {3, 1, 3, 5, 8, 7, 9, 6, 2, 3, 4};
    for (size_t i = 0; i < std::size(types); ++i) {
        ASSERT_TRUE(repository->add(record(types[i], deposit, nullptr, "R" + std::to_string(i))));
    }
    // Standing orders have a section, where one of unknown outcome shows.
    EXPECT_EQ(OMTransactionRepository::arrayOfTransactionTypes(), (std::vector<int32_t>{3, 4, 1, 2, 5, 6}));
    EXPECT_EQ(OMTransactionRepository::numberOfTransactionType(), 6u);
    // Types 7, 8 and 9 make up the payment and loan list, in the order 8, 7, 9.
    EXPECT_EQ(OMTransactionRepository::arrayOfPaymentAndLoanTypes(), (std::vector<int32_t>{8, 7, 9}));
    EXPECT_EQ(OMTransactionRepository::numberOfpaymentOrLoanType(), 3u);

    EXPECT_EQ(repository->countByType(3), 3u);
    EXPECT_EQ(repository->countByType(4), 1u);
    EXPECT_EQ(repository->countByType(0), 0u);
    // getByType(type, n) gives the n-th record of that type in insertion order, so type 3 gives
    // R0, R2 and R9 and a fourth lookup gives null.
    EXPECT_EQ(repository->getByType(3, 0)->ReferralNumber(), "R0");
    EXPECT_EQ(repository->getByType(3, 1)->ReferralNumber(), "R2");
    EXPECT_EQ(repository->getByType(3, 2)->ReferralNumber(), "R9");
    EXPECT_EQ(repository->getByType(3, 3), nullptr);
    EXPECT_EQ(repository->getByType(8, 0)->ReferralNumber(), "R4");
    EXPECT_EQ(repository->getBySign("R0"), nullptr);  // a transaction has no sign

    struct Case {
        kv::Value number;
        int32_t transaction, paymentOrLoan;
    };
    // A valid number comes back as its own type. 1 and 3 are transaction types but not payments or
    // loans, 7 and 9 are both, and 0, 10, 12 and an empty Value are neither.
    const Case cases[] = {
        {kv::Value(1), 1, 0}, {kv::Value(3), 3, 0},  {kv::Value(7), 7, 7},  {kv::Value(9), 9, 9},
        {kv::Value(0), 0, 0}, {kv::Value(10), 0, 0}, {kv::Value(12), 0, 0}, {kv::Value(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OMTransactionRepository::transactionTypeFromNumber(c.number), c.transaction) << c.number.toString();
        EXPECT_EQ(OMTransactionRepository::paymentOrLoanTypeFromNumber(c.number), c.paymentOrLoan)
            << c.number.toString();
    }
}

TEST_F(TransactionRecordTest, TypeNamesAreTheTextsOfTheirKeysInTheLanguageOfTheProcess) {
    // English names indexed by type minus one.
    const char* const english[] = {"ACH transfer",   "RTGS transfer", "Deposit to deposit",
                                   "Standing order", "Card to card",  "Card to deposit",
                                   "Loan payment",   "Bill payment",  "Service payment"};
    kv::Localization::Current().reload();  // Persian when nothing is stored
    EXPECT_EQ(OMTransactionRepository::nameOfTransactionType(TransactionType::TransferACH), "انتقال پایا");
    EXPECT_EQ(OMTransactionRepository::nameOfTransactionType(TransactionType::PaymentBill), "پرداخت قبض");
    // Storing a preferred language and reloading switches every name to English.
    kv::UserDefaults::Current().setObject(kv::Localization::kPreferredLanguagesKey, kv::Array{"en"});
    kv::Localization::Current().reload();
    for (int32_t type = 1; type <= 9; ++type) {
        EXPECT_EQ(OMTransactionRepository::nameOfTransactionType(type), english[type - 1]);
    }
    // Types outside 1 to 9 have no name.
    EXPECT_EQ(OMTransactionRepository::nameOfTransactionType(0), "");
    EXPECT_EQ(OMTransactionRepository::nameOfTransactionType(10), "");
    // Removes the stored language and reloads, so later tests start from the default again.
    kv::UserDefaults::Current().removeObject(kv::Localization::kPreferredLanguagesKey);
    kv::Localization::Current().reload();
}

TEST_F(TransactionRecordTest, PaymentRecordsAreInTheHomeCurrencyAndTransfersInTheirSources) {
    auto currencies = OMCurrencyRepository::Current();
    auto usd = currencies->getBySign("USD");
    ASSERT_TRUE(usd);
    auto card = std::static_pointer_cast<OMCard>(stored(Kind::Card, "9997998234567890"));
    // Both accounts are given USD, so a USD answer can only come from the source account.
    card->setCurrency(usd);
    auto deposit = std::static_pointer_cast<OMDeposit>(stored(Kind::Deposit, "0201-8800112-1"));
    deposit->setCurrency(usd);

    // Types 8 and 7 report IRR even with a USD card as source. Types 1 and 5 take the source's
    // currency. Type 3 with no source reports no currency.
    EXPECT_EQ(OMTransactionRepository::currencyOfTransaction(*record(8, card, nullptr, "R"))->Code(), "IRR");
    EXPECT_EQ(OMTransactionRepository::currencyOfTransaction(*record(7, nullptr, nullptr, "R"))->Code(), "IRR");
    EXPECT_EQ(OMTransactionRepository::currencyOfTransaction(*record(1, deposit, nullptr, "R"))->Code(), "USD");
    EXPECT_EQ(OMTransactionRepository::currencyOfTransaction(*record(5, card, nullptr, "R"))->Code(), "USD");
    EXPECT_EQ(OMTransactionRepository::currencyOfTransaction(*record(3, nullptr, nullptr, "R")), nullptr);
}

TEST_F(TransactionRecordTest, PropertiesAnswerByName) {
    auto deposit = stored(Kind::Deposit, "0201-4455667-1");
    auto t = record(3, deposit, nullptr, "R-7");
    // Each key with the text its value converts to. RequestTag is empty on a record that was never
    // executed.
    const std::pair<const char*, std::string> names[] = {
        {"Type", "3"},           {"SourceTag", "source label"}, {"TargetTag", "target label"},
        {"Amount", "1250000.5"}, {"ReferralNumber", "R-7"},     {"RequestTag", ""},
    };
    for (const auto& [name, text] : names) EXPECT_EQ(t->valueForKey(name).toString(), text) << name;
    EXPECT_EQ(t->valueForKey("Source").objectAs<OMEntity>(), deposit);
    // A null account reads as an empty Value, not as an error.
    EXPECT_TRUE(t->valueForKey("Target").isNone());
    EXPECT_EQ(t->valueForKey("CommittedAt").asDate().timeIntervalSince1970(), 1710837000.25);
    // A key path follows Source and then reads that deposit's Number.
    EXPECT_EQ(t->valueForKeyPath("Source.Number").asText(), "0201-4455667-1");
    EXPECT_TRUE(t->valueForKey("ConfirmationArgs").isNone());  // the typed codes are not shown by name
    EXPECT_TRUE(t->valueForKey("NoSuchProperty").isNone());

    // Bill and bill payment entities answer keys by name in the same way.
    auto bill = OMUtilityBill::initWithCode("1234567890113");
    bill->setName("1");
    EXPECT_EQ(bill->valueForKey("Code").asText(), "1234567890113");
    EXPECT_EQ(bill->valueForKey("Name").asText(), "1");
    auto payment = OMBillPayment::initWithBillingId("1234567890113", "185000127", nullptr);
    EXPECT_EQ(payment->valueForKey("PaymentId").asText(), "185000127");
    EXPECT_EQ(payment->valueForKey("UtilityBill").objectAs<OMUtilityBill>()->Code(), "1234567890113");
    // Amount was never set, so it reads as a null decimal. No card was passed, so Card is an empty
    // Value.
    EXPECT_TRUE(DecimalExtender::isNull(payment->valueForKey("Amount")));
    EXPECT_TRUE(payment->valueForKey("Card").isNone());
}

}  // namespace
}  // namespace kvtest
