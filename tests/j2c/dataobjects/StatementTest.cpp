/*
 * Decodes statement, cheque and periodic-request answers and checks how each class treats dates,
 * flags and empty lists. Deposit and card statements share millisecond dates but not the rule for
 * none: the deposit side gives none for zero and negative values, the card side only for zero.
 * Lists with a count of zero exist and are empty, except cheques, where a count of zero or below
 * gives no list at all. A cheque frame may end early, and its later fields are then none.
 */
#include <gtest/gtest.h>

#include "j2c/DataObjects/DOCardStatements.h"
#include "j2c/DataObjects/DOChequeStatus.h"
#include "j2c/DataObjects/DOCheques.h"
#include "j2c/DataObjects/DODepositStatements.h"
#include "j2c/DataObjects/DOPeriodicRequests.h"
#include "tests/j2c/dataobjects/WireBytes.h"

namespace {

using kvtest::decodeAs;
using kvtest::WireBytes;

TEST(StatementObjects, DepositAndCardStatementDatesFollowTheirOwnNoneRules) {
    struct Case {
        int64_t millis;
        std::optional<kv::Date> deposit;
        std::optional<kv::Date> card;
    } cases[] = {
        {-2000, std::nullopt, kv::Date(-2)},
        {0, std::nullopt, std::nullopt},
        {1700000000000, kv::Date(1700000000), kv::Date(1700000000)},
    };
    for (const Case& c : cases) {
        WireBytes d = WireBytes::answer(21);
        // The deposit number, permission byte 3 and a count of one come first, then one frame of
        // balance, available balance, date and description.
        d.general().text("0101-10-1").u8(3).i32(1).frame(WireBytes().f64(-50000).f64(950000).i64(c.millis).text("ATM"));
        auto ds = decodeAs<DODepositStatements>(d);
        ASSERT_TRUE(ds);
        EXPECT_EQ(ds->getDepositNumber(), "0101-10-1");
        EXPECT_EQ(ds->getPermission(), true);  // any non-zero byte
        ASSERT_EQ(ds->getStatements().size(), 1u);
        auto line = ds->getStatements()[0];
        EXPECT_EQ(line->getBalance(), -50000);
        EXPECT_EQ(line->getAvailableBalance(), 950000);
        EXPECT_EQ(line->getTransactionDate(), c.deposit) << c.millis;
        EXPECT_EQ(line->getDescription(), "ATM");

        WireBytes k = WireBytes::answer(11);
        // Card answers have no permission byte. The PAN is followed directly by the count and a
        // frame of amount, balance and date.
        k.general().text("9997998234567890").i32(1).frame(WireBytes().f64(-20).f64(80).i64(c.millis));
        auto cs = decodeAs<DOCardStatements>(k);
        ASSERT_TRUE(cs);
        EXPECT_EQ(cs->getPan(), "9997998234567890");
        ASSERT_EQ(cs->getCardStatements().size(), 1u);
        EXPECT_EQ(cs->getCardStatements()[0]->getAmount(), -20);
        EXPECT_EQ(cs->getCardStatements()[0]->getBalance(), 80);
        EXPECT_EQ(cs->getCardStatements()[0]->getTransactionDate(), c.card) << c.millis;
    }
}

TEST(StatementObjects, EmptyStatementsAreListsButNoChequesAreNone) {
    WireBytes d = WireBytes::answer(21);
    // The deposit number is none and the count is zero, yet the statement list still exists.
    d.general().none().u8(0).i32(0);
    auto ds = decodeAs<DODepositStatements>(d);
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds->getPermission(), false);
    EXPECT_TRUE(ds->getStatements().exists());
    EXPECT_TRUE(ds->getStatements().empty());

    WireBytes k = WireBytes::answer(11);
    k.general().none().i32(0);
    auto cs = decodeAs<DOCardStatements>(k);
    ASSERT_TRUE(cs);
    EXPECT_TRUE(cs->getCardStatements().exists());

    // INT32_MIN checks that the most negative count gives none just as zero does, rather than
    // being taken as a length.
    for (int32_t count : {0, -1, INT32_MIN}) {
        WireBytes c = WireBytes::answer(54);
        c.general().i32(count);
        auto cheques = decodeAs<DOCheques>(c);
        ASSERT_TRUE(cheques) << count;
        EXPECT_FALSE(cheques->getCheques().exists()) << count;
    }
}

TEST(StatementObjects, ChequesAndAShortChequeFrame) {
    WireBytes c = WireBytes::answer(54);
    c.general().i32(2);
    c.frame(WireBytes().i64(100200).f64(3500000));  // ends after the amount
    // A full cheque frame adds status, type and a millisecond date after the number and amount.
    c.frame(WireBytes().i64(100201).f64(700000).text("PAID").text("T").i64(1700000000000));
    auto cheques = decodeAs<DOCheques>(c);
    ASSERT_TRUE(cheques);
    ASSERT_EQ(cheques->getCheques().size(), 2u);
    auto first = cheques->getCheques()[0];
    EXPECT_EQ(first->getNumber(), 100200);
    EXPECT_EQ(first->getAmount(), 3500000);
    // These are the fields the short frame lacks.
    EXPECT_EQ(first->getStatus(), std::nullopt);
    EXPECT_EQ(first->getType(), std::nullopt);
    EXPECT_EQ(first->getChangeStatusDate(), std::nullopt);
    auto second = cheques->getCheques()[1];
    EXPECT_EQ(second->getStatus(), "PAID");
    EXPECT_EQ(second->getType(), "T");
    EXPECT_EQ(second->getChangeStatusDate(), kv::Date(1700000000));
}

TEST(StatementObjects, ChequeStatusDecodesOnItsOwn) {
    WireBytes a = WireBytes::answer(13);
    // ChequeStatus carries its fields directly after the general fields, with no count or frame.
    // The 0 ms date reads as none.
    a.general().i64(42).f64(10).text("RETURNED").i64(0);
    auto s = decodeAs<DOChequeStatus>(a);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getNumber(), 42);
    EXPECT_EQ(s->getAmount(), 10);
    EXPECT_EQ(s->getStatus(), "RETURNED");
    EXPECT_EQ(s->getChangeStatusDate(), std::nullopt);
}

TEST(StatementObjects, PeriodicRequests) {
    WireBytes a = WireBytes::answer(30);
    // The duration length is a 16-bit integer and the id is a 64-bit integer.
    a.general().i32(1).frame(WireBytes().text("0101-10-1").i16(1).text("weekly").text("bill_service").i64(88));
    auto p = decodeAs<DOPeriodicRequests>(a);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->getPeriodicRequestsDto().size(), 1u);
    auto r = p->getPeriodicRequestsDto()[0];
    EXPECT_EQ(r->getDepositNumber(), "0101-10-1");
    EXPECT_EQ(r->getDurationLength(), 1);
    EXPECT_EQ(r->getDurationType(), "weekly");
    EXPECT_EQ(r->getRequestType(), "bill_service");
    EXPECT_EQ(r->getId(), 88);

    WireBytes empty = WireBytes::answer(30);
    empty.general().i32(0);
    // A zero count here also gives an existing empty list.
    EXPECT_TRUE(decodeAs<DOPeriodicRequests>(empty)->getPeriodicRequestsDto().exists());
}

}  // namespace
