/*
 * Decodes transfer answers and checks the order of their leading fields. Deposit and IBAN
 * transfers start with three confirmation bytes, read in the order OTP, second password, ticket; a
 * card transaction starts with the user id instead. A transfer constraint answer is not framed, so
 * bytes that end before its last field make decoding throw J2CEOFException rather than leave
 * fields none.
 */
#include <gtest/gtest.h>

#include "j2c/DataObjects/DOCardTransaction.h"
#include "j2c/DataObjects/DODepositTransfer.h"
#include "j2c/DataObjects/DOIbanTransfer.h"
#include "j2c/DataObjects/DOIbanTransferStatus.h"
#include "j2c/DataObjects/DOTransferConstraint.h"
#include "j2c/J2CIOException.h"
#include "tests/j2c/dataobjects/WireBytes.h"

namespace {

using kvtest::decodeAs;
using kvtest::WireBytes;

TEST(TransferObjects, DepositTransferCarriesTheConfirmationFlagsFirst) {
    WireBytes a = WireBytes::answer(3);
    // The bytes 01 00 01 read as OTP on, second password off and ticket on.
    a.general().raw("01 00 01");
    // The referral number is written as none and comes back as std::nullopt.
    a.i64(77).i64(9001).text("0101-10-1").text("0202-20-2").f64(2500000).text("Sara Karimi").none();
    auto t = decodeAs<DODepositTransfer>(a);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isOtpConstraint());
    EXPECT_FALSE(t->isSecondPasswordConstraint());
    EXPECT_TRUE(t->isTicketConstraint());
    EXPECT_EQ(t->getUserId(), 77);
    EXPECT_EQ(t->getRequestId(), 9001);
    EXPECT_EQ(t->getSourceDeposit(), "0101-10-1");
    EXPECT_EQ(t->getDestinationDeposit(), "0202-20-2");
    EXPECT_EQ(t->getAmount(), 2500000);
    EXPECT_EQ(t->getDestinationDepositOwner(), "Sara Karimi");
    EXPECT_EQ(t->getReferralNumber(), std::nullopt);
}

TEST(TransferObjects, IbanTransferAmountIsAPlainSignedLong) {
    WireBytes a = WireBytes::answer(43);
    a.general()
        .raw("00 01 00")
        .i64(5)
        .text("REF-1")
        .text("IR55")
        .text("0101-10-1")
        .raw("FF FF FF FF FF FF FF FF")
        .text("DONE");
    auto t = decodeAs<DOIbanTransfer>(a);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isSecondPasswordConstraint());
    EXPECT_EQ(t->getRequestId(), 5);
    EXPECT_EQ(t->getReferenceId(), "REF-1");
    EXPECT_EQ(t->getDestinationIbanNumber(), "IR55");
    EXPECT_EQ(t->getSourceDeposit(), "0101-10-1");
    // Eight 0xFF bytes in the amount's place read as the signed 64-bit integer -1, not as a
    // double.
    EXPECT_EQ(t->getAmount(), -1);
    EXPECT_EQ(t->getStatus(), "DONE");
}

TEST(TransferObjects, CardTransactionHasNoConfirmationFlags) {
    // The same first bytes read as a card transaction: userId follows the
    // answer fields at once.
    WireBytes a = WireBytes::answer(12);
    // The reference number is a 64-bit integer at the end of the answer.
    a.general().i64(1).i64(2).text("0101-10-1").f64(10).text("Ali").i64(123456);
    auto t = decodeAs<DOCardTransaction>(a);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getUserId(), 1);
    EXPECT_EQ(t->getRequestId(), 2);
    EXPECT_EQ(t->getDestinationDeposit(), "0101-10-1");
    EXPECT_EQ(t->getAmount(), 10);
    EXPECT_EQ(t->getOwner(), "Ali");
    EXPECT_EQ(t->getReferenceNumber(), 123456);
}

TEST(TransferObjects, TransferConstraintNeedsEveryFieldOnTheWire) {
    WireBytes full = WireBytes::answer(35);
    // Seven doubles and a 64-bit service id follow the general fields.
    full.general().f64(1000).f64(50000000).f64(20000000).f64(300000000).f64(1).f64(2).f64(3).i64(48);
    auto c = decodeAs<DOTransferConstraint>(full);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getMinTransferAmount(), 1000);
    EXPECT_EQ(c->getMaxTransferAmount(), 50000000);
    EXPECT_EQ(c->getRemainingToday(), 20000000);
    EXPECT_EQ(c->getRemainingThisMonth(), 300000000);
    EXPECT_EQ(c->forBackwardCompatibility1(), 1);
    EXPECT_EQ(c->forBackwardCompatibility3(), 3);
    EXPECT_EQ(c->getServiceId(), 48);

    WireBytes cut = WireBytes::answer(35);
    // Only four of the eight fields are written.
    cut.general().f64(1000).f64(50000000).f64(20000000).f64(300000000);
    EXPECT_THROW(INSerializer::decodeAnswer(cut.bytes()), J2CEOFException);
}

TEST(TransferObjects, IbanTransferStatus) {
    struct Case {
        int64_t millis;
        const char* cancelable;
        std::optional<kv::Date> date;
        bool isCancelable;
    } cases[] = {{0, "02", std::nullopt, true}, {-1000, "00", kv::Date(-1), false}};
    for (const Case& c : cases) {
        WireBytes a = WireBytes::answer(57);
        a.general().text("S1").text("PENDING").i64(c.millis).raw(c.cancelable);
        auto s = decodeAs<DOIbanTransferStatus>(a);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getSerial(), "S1");
        EXPECT_EQ(s->getStatus(), "PENDING");
        EXPECT_EQ(s->getStatusDate(), c.date);
        EXPECT_EQ(s->isTransferCancelable(), c.isCancelable);
    }
}

}  // namespace
