/*
 * Decodes hand-built answers for bill payments and bill reports and checks every field the decoded
 * objects expose. Each answer is WireBytes::answer with a class id, then the general answer
 * fields, then the class's own fields in wire order, and decodeAs turns the bytes into the typed
 * object. The deposit bill payment puts three confirmation flag bytes between the general fields
 * and the bill fields it shares with the card bill payment. The cases also pin how pay times given
 * in milliseconds become dates or none.
 */
#include <gtest/gtest.h>

#include "j2c/DataObjects/DOBillReports.h"
#include "j2c/DataObjects/DOCardBillPayment.h"
#include "j2c/DataObjects/DODepositBillPayment.h"
#include "j2c/J2CIOException.h"
#include "tests/j2c/dataobjects/WireBytes.h"

namespace {

using kvtest::decodeAs;
using kvtest::WireBytes;

// The bill payment's own fields.
WireBytes billFields(int64_t payTime) {
    // The order is id, payId, type, reference number, userId, requestId, the amount as a double,
    // then the pay time in milliseconds; the getters below check the fields in the same order.
    WireBytes b;
    b.i64(11).i64(22).text("WATER").text("REF-5").i64(33).i64(44).f64(87000).i64(payTime);
    return b;
}

// A pay time of 0 or -1 gives none. Any other value is divided by 1000, so 1700000000000 ms
// becomes kv::Date(1700000000).
TEST(BillObjects, CardBillPaymentAndPayTimeNoneRule) {
    struct Case {
        int64_t millis;
        std::optional<kv::Date> date;
    } cases[] = {{0, std::nullopt}, {-1, std::nullopt}, {1700000000000, kv::Date(1700000000)}};
    for (const Case& c : cases) {
        WireBytes a = WireBytes::answer(7);
        a.general();
        a.append(billFields(c.millis));
        auto p = decodeAs<DOCardBillPayment>(a);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getId(), 11);
        EXPECT_EQ(p->getPayId(), 22);
        EXPECT_EQ(p->getType(), "WATER");
        EXPECT_EQ(p->getReferenceNumber(), "REF-5");
        EXPECT_EQ(p->getUserId(), 33);
        EXPECT_EQ(p->getRequestId(), 44);
        EXPECT_EQ(p->getAmount(), 87000);
        EXPECT_EQ(p->getPayTime(), c.date) << c.millis;
    }
}

TEST(BillObjects, DepositBillPaymentReadsTheFlagsBeforeItsFields) {
    WireBytes a = WireBytes::answer(62);
    // The three flag bytes come first and map in order to the OTP, second-password and ticket
    // constraints, so 01 01 00 gives true, true, false.
    a.general().raw("01 01 00");
    a.append(billFields(1000));
    auto d = decodeAs<DODepositBillPayment>(a);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isOtpConstraint());
    EXPECT_TRUE(d->isSecondPasswordConstraint());
    EXPECT_FALSE(d->isTicketConstraint());
    EXPECT_EQ(d->getId(), 11);
    EXPECT_EQ(d->getAmount(), 87000);
    // A pay time of 1000 ms gives kv::Date(1).
    EXPECT_EQ(d->getPayTime(), kv::Date(1));

    // The same body read as a card bill payment: the flag bytes open its id,
    // and the type's tagged value then starts inside payId's bytes.
    WireBytes same = WireBytes::answer(7);
    same.general().raw("01 01 00").append(billFields(1000));
    EXPECT_THROW(INSerializer::decodeAnswer(same.bytes()), J2CIOException);
}

TEST(BillObjects, BillReports) {
    WireBytes empty = WireBytes::answer(63);
    // A count of 0 leaves the report list none, unlike the deposit and branch lists. The total
    // record count, 9 here, follows the list.
    empty.general().i32(0).i64(9);
    auto none = decodeAs<DOBillReports>(empty);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->getBillReports().exists());
    EXPECT_EQ(none->getTotalRecord(), 9);

    // -1 is checked here because, unlike a bill payment's pay time, it yields a date,
    // kv::Date(-0.001).
    for (int64_t millis : {int64_t(0), int64_t(-1)}) {
        WireBytes a = WireBytes::answer(63);
        a.general().i32(1);
        // Each report is framed and holds nine texts, the amount among them as text, followed by
        // the payment date in milliseconds.
        a.frame(WireBytes()
                    .text("9997998234567890")
                    .text("87000")
                    .text("REF-5")
                    .text("WATER")
                    .text("B1")
                    .text("P1")
                    .text("S1")
                    .text("Water Co.")
                    .text("mobile")
                    .i64(millis));
        // The total record count is read after the list.
        a.i64(1);
        auto r = decodeAs<DOBillReports>(a);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->getBillReports().size(), 1u);
        auto b = r->getBillReports()[0];
        EXPECT_EQ(b->getCardPan(), "9997998234567890");
        EXPECT_EQ(b->getPaymentAmount(), "87000");
        EXPECT_EQ(b->getReferenceNumber(), "REF-5");
        EXPECT_EQ(b->getBillType(), "WATER");
        EXPECT_EQ(b->getBillId(), "B1");
        EXPECT_EQ(b->getPayId(), "P1");
        EXPECT_EQ(b->getPaymentServiceId(), "S1");
        EXPECT_EQ(b->getPaymentServiceName(), "Water Co.");
        EXPECT_EQ(b->getPaymentClient(), "mobile");
        // Only 0 leaves a report's date none.
        EXPECT_EQ(b->getPaymentDate(), millis == 0 ? std::nullopt : std::optional<kv::Date>(kv::Date(-0.001)));
        EXPECT_EQ(r->getTotalRecord(), 1);
    }
}

}  // namespace
