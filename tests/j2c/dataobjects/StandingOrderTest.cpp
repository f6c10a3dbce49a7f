/*
 * Decodes hand-built answers for standing orders, their executions and incoming transfer events
 * through INSerializer::decodeAnswer and checks every field the decoder fills. Each test writes
 * bytes with WireBytes in wire order: the answer header, the general fields, the counts, then one
 * length-prefixed frame per list element. The cases pin three rules: a zero count still gives an
 * existing empty list; fields past the end of a short frame come back as none or zero; and a date
 * of zero milliseconds is none, while other values are divided by 1000 into seconds.
 */
#include <gtest/gtest.h>

#include "j2c/DataObjects/DOAutoTransferDetails.h"
#include "j2c/DataObjects/DOAutoTransfers.h"
#include "j2c/DataObjects/DODestinationAutoTransferDetails.h"
#include "tests/j2c/dataobjects/WireBytes.h"

namespace {

using kvtest::decodeAs;
using kvtest::WireBytes;

TEST(StandingOrderObjects, EmptyListsAreListsNotNone) {
    // The loop does not pair an id with a class. Any of the three classes is accepted, and only an
    // answer of some other class fails.
    for (int16_t id : {41, 37, 39}) {
        WireBytes a = WireBytes::answer(id);
        // Two 32-bit counts follow the general fields, both zero, and no frames come after them.
        a.general().i32(0).i32(0);
        auto o = INSerializer::decodeAnswer(a.bytes());
        ASSERT_TRUE(o) << id;
        if (auto t = DOBase::cast<DOAutoTransfers>(o)) {
            EXPECT_EQ(t->getTotalRecord(), 0);
            // exists() tells an empty list from none, and a zero count must give the empty list.
            EXPECT_TRUE(t->getAutoTransferDetails().exists());
        } else if (auto d = DOBase::cast<DOAutoTransferDetails>(o)) {
            EXPECT_TRUE(d->getDetails().exists());
        } else if (auto i = DOBase::cast<DODestinationAutoTransferDetails>(o)) {
            EXPECT_TRUE(i->getAutoTransferDetails().exists());
        } else {
            ADD_FAILURE() << "id " << id << " decoded as " << o->className();
        }
    }
}

TEST(StandingOrderObjects, StandingOrdersAndAShortFrame) {
    WireBytes a = WireBytes::answer(41);
    // Both counts are two and two frames follow; the first frame is cut short.
    a.general().i32(2).i32(2);
    a.frame(WireBytes().text("SO-1").text("0101-10-1").text("rent"));  // ends after the note
    // In a full frame the two dates are 64-bit milliseconds, the disable flag is one byte and the
    // five counters are 64-bit integers.
    a.frame(WireBytes()
                .text("SO-2")
                .text("0101-10-1")
                .text("school")
                .i64(-1000)
                .i64(1700000000000)
                .text("ACTIVE")
                .u8(2)
                .i64(12)
                .i64(3)
                .i64(1)
                .i64(0)
                .i64(8));
    auto t = decodeAs<DOAutoTransfers>(a);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getTotalRecord(), 2);
    ASSERT_EQ(t->getAutoTransferDetails().size(), 2u);
    auto first = t->getAutoTransferDetails()[0];
    EXPECT_EQ(first->getSerial(), "SO-1");
    EXPECT_EQ(first->getSourceDepositNumber(), "0101-10-1");
    EXPECT_EQ(first->getNote(), "rent");
    // Optionals past the frame's end are none. The five counters are plain numbers and all read as
    // zero, so only their sum is checked.
    EXPECT_EQ(first->getRegisterDate(), std::nullopt);
    EXPECT_EQ(first->getStartDate(), std::nullopt);
    EXPECT_EQ(first->getStatus(), std::nullopt);
    EXPECT_EQ(first->getDisable(), std::nullopt);
    EXPECT_EQ(first->getTransactionCount() + first->getUnProcessedCount() + first->getFailedCount() +
                  first->getSuspendedCount() + first->getSuccessTransactionCount(),
              0);
    auto second = t->getAutoTransferDetails()[1];
    // -1000 ms becomes Date(-1). A negative date is kept here; only zero would be none.
    EXPECT_EQ(second->getRegisterDate(), kv::Date(-1));
    EXPECT_EQ(second->getStartDate(), kv::Date(1700000000));
    EXPECT_EQ(second->getStatus(), "ACTIVE");
    // The flag byte was 2, so any non-zero byte reads as true.
    EXPECT_EQ(second->getDisable(), true);
    EXPECT_EQ(second->getTransactionCount(), 12);
    EXPECT_EQ(second->getUnProcessedCount(), 3);
    EXPECT_EQ(second->getFailedCount(), 1);
    EXPECT_EQ(second->getSuspendedCount(), 0);
    EXPECT_EQ(second->getSuccessTransactionCount(), 8);
}

TEST(StandingOrderObjects, ExecutionsAndIncomingEvents) {
    WireBytes e = WireBytes::answer(37);
    e.general().i32(1).i32(1);
    // In an execution frame the amounts are doubles, the transaction count travels as text, and a
    // success byte sits between the status and the withdrawal type.
    e.frame(WireBytes()
                .text("SO-2")
                .text("DOC-1")
                .text("0101-10-1")
                .text("0202-20-2")
                .f64(500)
                .f64(450)
                .text("3")
                .i64(1700000000000)
                .i64(0)
                .text("DONE")
                .u8(9)
                .text("AUTO"));
    auto d = decodeAs<DOAutoTransferDetails>(e);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->getDetails().size(), 1u);
    auto x = d->getDetails()[0];
    EXPECT_EQ(x->getSerial(), "SO-2");
    EXPECT_EQ(x->getDocumentNumber(), "DOC-1");
    EXPECT_EQ(x->getSourceDepositNumber(), "0101-10-1");
    EXPECT_EQ(x->getDestinationDepositNumber(), "0202-20-2");
    EXPECT_EQ(x->getRequestedAmount(), 500);
    EXPECT_EQ(x->getTransferredAmount(), 450);
    EXPECT_EQ(x->getTransactionCount(), "3");
    EXPECT_EQ(x->getTransactionDate(), kv::Date(1700000000));
    // The second date was written as 0 ms, which reads as none.
    EXPECT_EQ(x->getTransferredDate(), std::nullopt);
    EXPECT_EQ(x->getStatus(), "DONE");
    EXPECT_EQ(x->getSuccessful(), true);
    EXPECT_EQ(x->getAutoWithdrawalType(), "AUTO");

    WireBytes i = WireBytes::answer(39);
    i.general().i32(1).i32(1);
    // Fields are read by position, so the text written last comes back as the withdrawal type,
    // whatever it says.
    i.frame(WireBytes()
                .text("0303-30-3")
                .text("0101-10-1")
                .text("SO-9")
                .text("T-1")
                .u8(0)
                .f64(100)
                .text("DOC-7")
                .i64(0)
                .i64(1700000000000)
                .f64(100)
                .text("SUCCESS"));
    auto in = decodeAs<DODestinationAutoTransferDetails>(i);
    ASSERT_TRUE(in);
    ASSERT_EQ(in->getAutoTransferDetails().size(), 1u);
    auto ev = in->getAutoTransferDetails()[0];
    EXPECT_EQ(ev->getSourceDeposit(), "0303-30-3");
    EXPECT_EQ(ev->getDestinationDeposit(), "0101-10-1");
    EXPECT_EQ(ev->getSerial(), "SO-9");
    EXPECT_EQ(ev->getTransactionSerial(), "T-1");
    // The success byte was 0, which reads as false.
    EXPECT_EQ(ev->getSuccessful(), false);
    EXPECT_EQ(ev->getRequestedAmount(), 100);
    EXPECT_EQ(ev->getDocNumber(), "DOC-7");
    EXPECT_EQ(ev->getTransactionDate(), std::nullopt);
    EXPECT_EQ(ev->getTransferredDate(), kv::Date(1700000000));
    EXPECT_EQ(ev->getTransferredAmount(), 100);
    EXPECT_EQ(ev->getAutoWithdrawalType(), "SUCCESS");
}

}  // namespace
