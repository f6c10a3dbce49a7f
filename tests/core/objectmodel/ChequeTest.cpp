/*
 * Tests of cheques: how a bank data object becomes an OMCheque, how the repository keys cheques by
 * number, type and deposit, and how repeated fetches keep one row each. ChequeStoreTest works
 * without the server through ObjectModelStoreTest. ChequeTest uses HistoryFixture's run(deposit,
 * verb) to fetch a deposit's incoming or outgoing list, then compares the change events, a watcher
 * on the repository and the cheques table. The tests show type 1 for incoming cheques and type 2
 * for outgoing ones.
 */
#include "j2c/DataObjects/DOCheque.h"
#include "src/Core/ObjectModel/OMChequeBookRepository.h"
#include "src/Core/ObjectModel/OMChequeRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/HistoryFixture.h"

namespace kvtest {
namespace {

// Number and type of each cheque of a list, as "number/type".
std::vector<std::string> keysOf(const std::vector<kv::ObjectPtr>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) {
        auto c = std::static_pointer_cast<OMCheque>(i);
        out.push_back(c->Number() + "/" + std::to_string(c->Type()));
    }
    return out;
}

class ChequeTest : public HistoryFixture {
protected:
    // Row count of the cheques table, as text.
    std::string rows() const { return peek().scalar("SELECT count(*) FROM cheques"); }
};

class ChequeStoreTest : public ObjectModelStoreTest {};

TEST_F(ChequeStoreTest, AnElementBecomesAChequeOfItsOwnType) {
    struct Case {
        std::optional<int64_t> number;
        kv::Value type;
        std::string numberText;
        int32_t chequeType;
    };
    // Only the exact type text "T" gives type 1. "M", lowercase "t", none and empty all give 2.
    // Numbers beyond 32 bits keep every digit, e.g. 2^40 + 7 becomes "1099511627783"; -42 stays
    // "-42", and no number gives "".
    for (const Case& c : {Case{2211001, "T", "2211001", 1}, Case{2211001, "M", "2211001", 2},
                          Case{2147483648LL, "t", "2147483648", 2}, Case{(1LL << 40) + 7, "T", "1099511627783", 1},
                          Case{-42, kv::Value(), "-42", 2}, Case{std::nullopt, "", "", 2}}) {
        DOCheque element;
        element.setNumber(c.number);
        element.setType(c.type);
        element.setAmount(35000000);
        element.setStatus("PAID");
        // The change date arrives in milliseconds and is kept in whole seconds: 1707645600999
        // becomes 1707645600.
        element.setChangeStatusDate(kv::Date::fromMilliseconds(1707645600999));
        auto cheque = OMCheque::initWithDataObjectAndDeposit(element, nullptr);
        EXPECT_EQ(cheque->Number(), c.numberText);
        EXPECT_EQ(cheque->Type(), c.chequeType) << c.type.toString();
        EXPECT_EQ(cheque->Amount(), kv::Decimal(35000000));
        EXPECT_EQ(cheque->Status(), "PAID");
        EXPECT_EQ(cheque->ChangedAt().timeIntervalSince1970(), 1707645600);
        EXPECT_TRUE(DateExtender::isNull(cheque->MaturesAt()));
        EXPECT_EQ(cheque->ChequeBook(), nullptr);
    }
    // A data object with nothing set gives a null change date and a null amount.
    DOCheque bare;
    auto cheque = OMCheque::initWithDataObjectAndDeposit(bare, nullptr);
    EXPECT_TRUE(DateExtender::isNull(cheque->ChangedAt()));
    EXPECT_TRUE(DecimalExtender::isNull(cheque->Amount()));
}

TEST_F(ChequeStoreTest, ChequesAreKeyedByNumberTypeAndDepositAndLoadWithTheirDeposit) {
    auto first = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("1", 0));
    auto second = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("2", 0));
    auto repository = OMChequeRepository::Current();
    auto chequeOf = [&](const OMDepositPtr& deposit, const std::string& number, int32_t type) {
        auto c = std::make_shared<OMCheque>();
        c->setNumber(number);
        c->setType(type);
        c->setDeposit(deposit);
        return repository->add(c);
    };
    // The same number 77 is stored three times, told apart by type or by deposit.
    auto incoming = chequeOf(first, "77", ChequeTypeIncoming);
    auto outgoing = chequeOf(first, "77", ChequeTypeOutgoing);
    auto other = chequeOf(second, "77", ChequeTypeIncoming);
    EXPECT_EQ(repository->getBySignOfTypeAndDeposit("77", ChequeTypeIncoming, *first), incoming);
    EXPECT_EQ(repository->getBySignOfTypeAndDeposit("77", ChequeTypeOutgoing, *first), outgoing);
    EXPECT_EQ(repository->getBySignOfTypeAndDeposit("77", ChequeTypeIncoming, *second), other);
    // Numbers match as text, so "077" finds nothing.
    EXPECT_EQ(repository->getBySignOfTypeAndDeposit("077", ChequeTypeIncoming, *first), nullptr);
    EXPECT_THROW(
        {
            try {
                // A lookup by number alone is refused with NotSupported; the catch checks the name
                // and rethrows so EXPECT_THROW sees the exception.
                repository->getBySign("77");
            } catch (const kv::Exception& e) {
                EXPECT_EQ(e.name(), "NotSupported");
                throw;
            }
        },
        kv::Exception);
    // No cheque book: written as 0, loaded as none.
    EXPECT_EQ(peek().scalar("SELECT group_concat(chequebookid) FROM cheques"), "0,0,0");

    // With every repository freed, the deposit is reloaded by id, and its cheque lists are rebuilt
    // from the table, each holding only its own type.
    OMRepository::freeCurrentRepositories();
    first = OMDepositRepository::Current()->getById(first->Id());
    EXPECT_EQ(idsOf(first->IncomingCheques()), std::vector<int32_t>{incoming->Id()});
    EXPECT_EQ(idsOf(first->OutgoingCheques()), std::vector<int32_t>{outgoing->Id()});
    EXPECT_EQ(OMChequeRepository::Current()->lastItem()->Deposit()->Number(), "2");
    // A chequebookid of 0 loads as no cheque book.
    EXPECT_EQ(OMChequeRepository::Current()->leadItem()->ChequeBook(), nullptr);
    EXPECT_EQ(first->valueForKey("OutgoingCheques").array().size(), 1u);
}

TEST_F(ChequeStoreTest, TheChequeBookRepositoryTakesPartInNoServerWork) {
    auto repository = OMChequeBookRepository::Current();
    auto handler = std::make_shared<RecordingChangeHandler>();
    // This repository ignores every verb: nothing starts, no handler is kept and none is told
    // anything.
    repository->changeWithVerb("update", {}, handler);
    repository->changeWithVerb("anything", {{"x", 1}}, handler);
    EXPECT_FALSE(repository->isChangeInProgress());
    EXPECT_EQ(repository->changeEventHandlerCount(), 0u);
    EXPECT_TRUE(handler->heard.empty());

    auto book = std::make_shared<OMChequeBook>();
    book->setName("Book 1");
    book->setPageCount(25);
    ASSERT_TRUE(repository->add(book));
    EXPECT_EQ(repository->getBySign("Book 1"), book);
    // Names match case-sensitively.
    EXPECT_EQ(repository->getBySign("book 1"), nullptr);
    OMRepository::freeCurrentRepositories();
    // The page count survives a reload from the table.
    EXPECT_EQ(OMChequeBookRepository::Current()->getBySign("Book 1")->PageCount(), 25);
}

TEST_F(ChequeTest, RepeatedRefreshesKeepOneRowPerNumberTypeAndDeposit) {
    auto deposit = storedDeposit();
    auto watcher = std::make_shared<RecordingChangeHandler>();
    OMChequeRepository::Current()->includeChangeEventHandler(watcher);

    auto incoming = run(deposit, "cheques-incoming");
    ASSERT_EQ(incoming->completed.size(), 1u);
    // A fetched list is reported as Changed, whether its cheques are new or not.
    EXPECT_EQ(incoming->completed[0]->ChangeType(), DTChangeTypeChanged);
    EXPECT_EQ(keysOf(incoming->completed[0]->ChangedItems()),
              (std::vector<std::string>{"2211001/1", "2211002/1", "2211003/1"}));
    auto outgoing = run(deposit, "cheques-outgoing");
    ASSERT_EQ(outgoing->completed.size(), 1u);
    EXPECT_EQ(outgoing->completed[0]->ChangedItems().size(), 4u);
    EXPECT_EQ(rows(), "7");
    // Each new cheque was added with a notice of its own.
    EXPECT_EQ(watcher->completions(), 7u);
    EXPECT_EQ(watcher->last().completed->ChangeType(), DTChangeTypeAdded);
    ASSERT_EQ(commandsWith("LASTCHEQUESSTATUS").size(), 2u);
    // The outgoing request sends "M" as its fourth word.
    EXPECT_EQ(commandsWith("LASTCHEQUESSTATUS")[1].words[3], "M");

    const auto incomingIds = idsOf(deposit->IncomingCheques());
    auto again = run(deposit, "cheques-incoming");
    ASSERT_EQ(again->completed.size(), 1u);
    // A repeated fetch returns the same ids in the same order, with no new rows and no new
    // notices.
    EXPECT_EQ(idsOf(again->completed[0]->ChangedItems()), incomingIds);
    run(deposit, "cheques-outgoing");
    EXPECT_EQ(rows(), "7");
    EXPECT_EQ(watcher->completions(), 7u);  // known cheques are saved without notice

    // The lists equal the rows, also after free and Current.
    const auto outgoingIds = idsOf(deposit->OutgoingCheques());
    // Outgoing cheques are exactly the rows of type 2, in id order.
    EXPECT_EQ(outgoingIds, rowIds("SELECT _id FROM cheques WHERE type=2 ORDER BY _id"));
    OMRepository::freeCurrentRepositories();
    auto reloaded = OMDepositRepository::Current()->getBySign(kHistoryDeposit);
    EXPECT_EQ(idsOf(reloaded->IncomingCheques()), incomingIds);
    EXPECT_EQ(idsOf(reloaded->OutgoingCheques()), outgoingIds);
    // The second incoming cheque of the unscripted answer has status RETURNED, and it reloads as
    // such.
    EXPECT_EQ(reloaded->IncomingCheques()[1]->Status(), "RETURNED");
}

TEST_F(ChequeTest, ATypeTextThatDisagreesWithTheVerbStillFindsItsRow) {
    auto deposit = storedDeposit();
    auto other = storedDeposit("0201-4455667-2");
    const int64_t big = (1LL << 40) + 7;
    // Each scripted entry gives number, amount, status, type text and change date in milliseconds.
    // "t" turns cheque 5 into type 2, and the two large numbers differ by exactly 2^32.
    sim::bank::scriptChequeStatus(dispatcher_, {{5, 1000, "REGISTERED", "t", 1707645600000},
                                                {big, 2000, "REGISTERED", "T", 0},
                                                {big + (1LL << 32), 3000, "PAID", "T", 0}});
    auto first = run(deposit, "cheques-incoming");
    ASSERT_EQ(first->completed.size(), 1u);
    // The large numbers stay distinct, 1099511627783 and 1103806595079, rather than colliding in
    // 32 bits.
    EXPECT_EQ(keysOf(first->completed[0]->ChangedItems()),
              (std::vector<std::string>{"5/2", "1099511627783/1", "1103806595079/1"}));
    const auto ids = idsOf(first->completed[0]->ChangedItems());

    // Asked again, with new statuses: the same rows, updated, none added.
    sim::bank::scriptChequeStatus(dispatcher_, {{5, 1000, "PAID", "t", 1707732000000},
                                                {big, 2000, "RETURNED", "T", 0},
                                                {big + (1LL << 32), 3000, "PAID", "T", 0}});
    auto second = run(deposit, "cheques-incoming");
    ASSERT_EQ(second->completed.size(), 1u);
    // The second fetch updates the same three rows in place: new status and new change date.
    EXPECT_EQ(idsOf(second->completed[0]->ChangedItems()), ids);
    EXPECT_EQ(rows(), "3");
    auto lowercase = std::static_pointer_cast<OMCheque>(second->completed[0]->ChangedItems()[0]);
    EXPECT_EQ(lowercase->Status(), "PAID");
    EXPECT_EQ(lowercase->ChangedAt().timeIntervalSince1970(), 1707732000);
    // The change date is stored in seconds as a real.
    EXPECT_EQ(peek().scalar("SELECT status || ',' || changedat FROM cheques WHERE number='5'"), "PAID,1707732000.0");
    // Cheque 5, being of type 2, counts among the deposit's outgoing cheques, although it came
    // from an incoming fetch.
    EXPECT_EQ(deposit->OutgoingCheques().size(), 1u);
    EXPECT_EQ(deposit->IncomingCheques().size(), 2u);

    // An outgoing list with a number stored only as incoming, and the same
    // answer for another deposit, make cheques of their own.
    sim::bank::scriptChequeStatus(dispatcher_, {{big, 2000, "PAID", "M", 0}});
    run(deposit, "cheques-outgoing");
    run(other, "cheques-outgoing");
    EXPECT_EQ(rows(), "5");
    EXPECT_EQ(other->OutgoingCheques().size(), 1u);
}

}  // namespace
}  // namespace kvtest
