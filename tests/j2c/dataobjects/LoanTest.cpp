/*
 * Decodes loan list, loan detail and loan payment answers. The list starts with a user id and a
 * count, then framed loans that keep what they read when a frame ends early. The detail answer is
 * one unframed run of fields ending in an ownership byte. The payment answer reads three
 * confirmation flag bytes before its own fields, and its request id is an optional that is set
 * whenever it is read.
 */
#include <gtest/gtest.h>

#include "j2c/DataObjects/DOLoan.h"
#include "j2c/DataObjects/DOLoans.h"
#include "j2c/DataObjects/DOPayLoan.h"
#include "tests/j2c/dataobjects/WireBytes.h"

namespace {

using kvtest::decodeAs;
using kvtest::WireBytes;

TEST(LoanObjects, LoanList) {
    WireBytes empty = WireBytes::answer(26);
    // User id 5, then a count of 0, which still yields an empty list.
    empty.general().i64(5).i32(0);
    auto none = decodeAs<DOLoans>(empty);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getUserId(), 5);
    EXPECT_TRUE(none->getLoans().exists());
    EXPECT_TRUE(none->getLoans().empty());

    // The first frame ends after the loan number; the second is whole.
    WireBytes a = WireBytes::answer(26);
    a.general().i64(5).i32(2);
    a.frame(WireBytes().text("L-1"));
    a.frame(WireBytes().text("L-2").f64(150000000).text("ACTIVE"));
    auto loans = decodeAs<DOLoans>(a);
    ASSERT_TRUE(loans);
    ASSERT_EQ(loans->getLoans().size(), 2u);
    EXPECT_EQ(loans->getLoans()[0]->getLoanNumber(), "L-1");
    // The missing amount stays 0, while the missing status is none.
    EXPECT_EQ(loans->getLoans()[0]->getAmount(), 0);
    EXPECT_EQ(loans->getLoans()[0]->getStatus(), std::nullopt);
    EXPECT_EQ(loans->getLoans()[1]->getLoanNumber(), "L-2");
    EXPECT_EQ(loans->getLoans()[1]->getAmount(), 150000000);
    EXPECT_EQ(loans->getLoans()[1]->getStatus(), "ACTIVE");
}

TEST(LoanObjects, LoanDetails) {
    // Any nonzero byte, including 0x7F and 0xFF, must read as true for isMine.
    for (uint8_t mine : {0x00, 0x01, 0x7F, 0xFF}) {
        WireBytes a = WireBytes::answer(25);
        // The paid, matured-unpaid and immature-unpaid counts and the first-unpaid delay are
        // 32-bit; the penalty and the matured-unpaid total are doubles.
        a.general()
            .text("L-2")
            .f64(150000000)
            .text("ACTIVE")
            .i32(10)
            .i32(2)
            .i32(24)
            .i32(35)
            .f64(12000)
            .f64(9000000)
            .text("0101-10-1")
            .u8(mine);
        auto l = decodeAs<DOLoan>(a);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->getLoanNumber(), "L-2");
        EXPECT_EQ(l->getAmount(), 150000000);
        EXPECT_EQ(l->getStatus(), "ACTIVE");
        EXPECT_EQ(l->getCountOfPaid(), 10);
        EXPECT_EQ(l->getCountOfMaturedUnpaid(), 2);
        EXPECT_EQ(l->getCountOfImmatureUnpaid(), 24);
        EXPECT_EQ(l->getDelayForFirstUnpaid(), 35);
        EXPECT_EQ(l->getPenalty(), 12000);
        EXPECT_EQ(l->getTotalMaturedUnpaidAmount(), 9000000);
        EXPECT_EQ(l->getAutomaticPaymentAccountNumber(), "0101-10-1");
        EXPECT_EQ(l->isMine(), mine != 0) << int(mine);
    }
}

TEST(LoanObjects, PayLoanReadsEightFieldsBeforeItsOwn) {
    WireBytes a = WireBytes::answer(32);
    // Flags 00 01 01 give OTP false and second password and ticket true. Then come document
    // number, title, loan number, price and request id.
    a.general().raw("00 01 01").text("DOC-9").text("instalment").text("L-2").f64(4500000).i64(0);
    auto p = decodeAs<DOPayLoan>(a);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->isOtpConstraint());
    EXPECT_TRUE(p->isSecondPasswordConstraint());
    EXPECT_TRUE(p->isTicketConstraint());
    EXPECT_EQ(p->getDocumentNumber(), "DOC-9");
    EXPECT_EQ(p->getDocumentTitle(), "instalment");
    EXPECT_EQ(p->getLoanNumber(), "L-2");
    EXPECT_EQ(p->getPrice(), 4500000);
    // A request id of 0 that was read is a box all the same.
    EXPECT_EQ(p->getRequestId(), std::optional<int64_t>(0));
    // A default-constructed object that has read nothing leaves the request id none.
    EXPECT_EQ(DOPayLoan().getRequestId(), std::nullopt);
}

}  // namespace
