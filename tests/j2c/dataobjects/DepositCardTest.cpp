/*
 * Decodes deposit, balance, card, IBAN and hot-card answers and checks the typed results. A list
 * is a 32-bit count followed by one frame per element. A frame that ends early keeps the fields
 * read so far and leaves the rest at their defaults, and decoding goes on with the next frame. The
 * balance cases show that flag bytes after the fields turn the matching values to none. The
 * hot-card case shows that an unframed answer that ends early throws instead.
 */
#include <gtest/gtest.h>

#include "j2c/DataObjects/DOCard.h"
#include "j2c/DataObjects/DOCardBalance.h"
#include "j2c/DataObjects/DOCards.h"
#include "j2c/DataObjects/DODepositBalances.h"
#include "j2c/DataObjects/DODeposits.h"
#include "j2c/DataObjects/DOHotCard.h"
#include "j2c/DataObjects/DOIban.h"
#include "j2c/J2CIOException.h"
#include "tests/j2c/dataobjects/WireBytes.h"

namespace {

using kvtest::decodeAs;
using kvtest::WireBytes;

// A count of 0 still yields an existing, empty list.
TEST(DepositObjects, EmptyDepositListIsAListNotNone) {
    WireBytes a = WireBytes::answer(19);
    a.general().i32(0);
    auto d = decodeAs<DODeposits>(a);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->succeeded());
    EXPECT_TRUE(d->getDeposits().exists());
    EXPECT_EQ(d->getDeposits().size(), 0u);
}

TEST(DepositObjects, ShortDepositFrameKeepsWhatItReadAndTheNextIsRead) {
    WireBytes a = WireBytes::answer(19);
    a.general().i32(2);
    a.frame(WireBytes().text("0101-10-1"));  // the frame ends after the number
    // The group written as DODeposit::SHORT_ACCOUNT() must read back as 8, and the trailing status
    // byte 1 as DODeposit::OPEN().
    a.frame(WireBytes().text("0101-20-2").i32(DODeposit::SHORT_ACCOUNT()).text("IRR").text("IR01").u8(1));
    auto d = decodeAs<DODeposits>(a);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->getDeposits().size(), 2u);
    auto first = d->getDeposits()[0];
    EXPECT_EQ(first->getNumber(), "0101-10-1");
    EXPECT_EQ(first->getGroup(), std::nullopt);
    EXPECT_EQ(first->getCurrency(), std::nullopt);
    EXPECT_EQ(first->getIbanNumber(), std::nullopt);
    // A missing status byte leaves the plain default 0, not none.
    EXPECT_EQ(first->getStatus(), 0);
    auto second = d->getDeposits()[1];
    EXPECT_EQ(second->getNumber(), "0101-20-2");
    EXPECT_EQ(second->getGroup(), 8);
    EXPECT_EQ(second->getCurrency(), "IRR");
    EXPECT_EQ(second->getIbanNumber(), "IR01");
    EXPECT_EQ(second->getStatus(), DODeposit::OPEN());
}

// Each balance frame holds balance, available balance, transaction time in ms, a permission byte,
// the deposit number and the blocked amount. Three flag bytes follow, for balance, available and
// blocked. In these cases any nonzero flag, 01 or 02, makes that value none. Times map as -5 ms to
// kv::Date(-0.005), 0 to none and 1000 to kv::Date(1).
TEST(DepositObjects, BalanceNoneFlagsAndDates) {
    struct Case {
        const char* flags;
        int64_t millis;
        bool balance, available, blocked;
        std::optional<kv::Date> date;
    } cases[] = {
        {"01 00 01", -5, false, true, false, kv::Date(-0.005)},
        {"00 00 00", 0, true, true, true, std::nullopt},
        {"00 02 00", 1000, true, false, true, kv::Date(1)},
    };
    for (const Case& c : cases) {
        WireBytes a = WireBytes::answer(17);
        a.general().i32(1);
        a.frame(WireBytes().f64(1500.5).f64(1200).i64(c.millis).u8(1).text("0101-10-1").f64(300).raw(c.flags));
        auto b = decodeAs<DODepositBalances>(a);
        ASSERT_TRUE(b) << c.flags;
        ASSERT_EQ(b->getDepositBalances().size(), 1u);
        auto e = b->getDepositBalances()[0];
        EXPECT_EQ(e->getBalance(), c.balance ? std::optional<double>(1500.5) : std::nullopt) << c.flags;
        EXPECT_EQ(e->getAvailableBalance(), c.available ? std::optional<double>(1200) : std::nullopt) << c.flags;
        EXPECT_EQ(e->getBlockedAmount(), c.blocked ? std::optional<double>(300) : std::nullopt) << c.flags;
        EXPECT_EQ(e->getTransactionDate(), c.date) << c.millis;
        EXPECT_EQ(e->getPermission(), true);
        EXPECT_EQ(e->getDepositNumber(), "0101-10-1");
    }
}

// Card type and status are one signed byte each, so FF reads as -1. The status byte 01 equals
// DOCard::HOT(), and DOCard::EXPIRED() reads back as 5.
TEST(CardObjects, CardCodesAreSignedBytes) {
    WireBytes a = WireBytes::answer(9);
    a.general().i32(2);
    a.frame(WireBytes().text("9997998234567890").raw("FF 01"));
    a.frame(WireBytes().text("9997998000000001").u8(DOCard::CREDIT()).u8(DOCard::EXPIRED()));
    auto c = decodeAs<DOCards>(a);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->getCards().size(), 2u);
    EXPECT_EQ(c->getCards()[0]->getCardNumber(), "9997998234567890");
    EXPECT_EQ(c->getCards()[0]->getCardType(), -1);
    EXPECT_EQ(c->getCards()[0]->getCardStatus(), DOCard::HOT());
    EXPECT_EQ(c->getCards()[1]->getCardType(), 1);
    EXPECT_EQ(c->getCards()[1]->getCardStatus(), 5);
}

TEST(CardObjects, CardBalanceIbanAndHotCard) {
    WireBytes cb = WireBytes::answer(6);
    // A card balance is unframed: pan, balance, available balance, then the transaction time,
    // where 0 ms gives none.
    cb.general().text("9997998234567890").f64(-12.5).f64(40).i64(0);
    auto balance = decodeAs<DOCardBalance>(cb);
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->getPan(), "9997998234567890");
    EXPECT_EQ(balance->getBalance(), -12.5);
    EXPECT_EQ(balance->getAvailableBalance(), 40);
    EXPECT_EQ(balance->getTransactionDate(), std::nullopt);

    WireBytes ib = WireBytes::answer(34);
    ib.general().text("IR120990000000123456789012");
    auto iban = decodeAs<DOIban>(ib);
    ASSERT_TRUE(iban);
    EXPECT_EQ(iban->getIbanNumber(), "IR120990000000123456789012");

    WireBytes hc = WireBytes::answer(23);
    // A hot card is three 64-bit values: card number, request id and user id.
    hc.general().i64(9997998234567890).i64(0).i64(-1);
    auto hot = decodeAs<DOHotCard>(hc);
    ASSERT_TRUE(hot);
    EXPECT_EQ(hot->getCardNumber(), 9997998234567890);
    EXPECT_EQ(hot->getRequestId(), 0);  // a box, also for 0
    EXPECT_EQ(hot->getUserId(), -1);
    // A hot-card answer that ends early fails the decode.
    WireBytes shortHot = WireBytes::answer(23);
    // Only one 64-bit value is written where three are read.
    shortHot.general().i64(1);
    EXPECT_THROW(INSerializer::decodeAnswer(shortHot.bytes()), J2CEOFException);
}

}  // namespace
