/*
 * Decodes information-desk answers, namely branches, currency rates, deposit interest plans and
 * loan plans, and checks field order and list handling. Each list is a 32-bit count followed by
 * framed elements, and currency rates read a 32-bit total after the list. The interest and loan
 * plans share description, title and rate but read them in different orders. Both expose the
 * description under the key "description_" through valueForKey and setValueForKey.
 */
#include <gtest/gtest.h>

#include "j2c/DataObjects/DOBranches.h"
#include "j2c/DataObjects/DOCurrencyRates.h"
#include "j2c/DataObjects/DODepositInterests.h"
#include "j2c/DataObjects/DODepositWithGroupInterests.h"
#include "j2c/DataObjects/DOLoansInfo.h"
#include "tests/j2c/dataobjects/WireBytes.h"

namespace {

using kvtest::decodeAs;
using kvtest::WireBytes;

// An empty branch list exists, unlike an empty bill report list.
TEST(InformationDeskObjects, Branches) {
    WireBytes empty = WireBytes::answer(5);
    empty.general().i32(0);
    auto none = decodeAs<DOBranches>(empty);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->getBranches().exists());
    EXPECT_TRUE(none->getBranches().empty());

    WireBytes a = WireBytes::answer(5);
    a.general().i32(1);
    // The branch frame holds address, a two-byte signed code (FF FF gives -1), fax number, phone
    // number and name.
    a.frame(WireBytes().text("Valiasr St.").raw("FF FF").text("021-1").text("021-2").text("Central"));
    auto b = decodeAs<DOBranches>(a);
    ASSERT_TRUE(b);
    auto branch = b->getBranches()[0];
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->getAddress(), "Valiasr St.");
    EXPECT_EQ(branch->getCode(), -1);
    EXPECT_EQ(branch->getFaxNumber(), "021-1");
    EXPECT_EQ(branch->getPhoneNumber(), "021-2");
    EXPECT_EQ(branch->getName(), "Central");
}

TEST(InformationDeskObjects, CurrencyRatesReadTheirTotalAfterTheList) {
    WireBytes empty = WireBytes::answer(15);
    // The four raw bytes are the total read after the empty list, 7 here.
    empty.general().i32(0).raw("00 00 00 07");
    auto r = decodeAs<DOCurrencyRates>(empty);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->getCurrencyRates().exists());
    EXPECT_TRUE(r->getCurrencyRates().empty());
    EXPECT_EQ(r->getTotalRecords(), 7);

    WireBytes one = WireBytes::answer(15);
    // A rate frame holds code, buy price and sell price; the trailing i32(1) is the total.
    one.general().i32(1).frame(WireBytes().text("USD").f64(420000).f64(425000)).i32(1);
    auto rates = decodeAs<DOCurrencyRates>(one);
    ASSERT_TRUE(rates);
    ASSERT_EQ(rates->getCurrencyRates().size(), 1u);
    EXPECT_EQ(rates->getCurrencyRates()[0]->getCode(), "USD");
    EXPECT_EQ(rates->getCurrencyRates()[0]->getBuyPrice(), 420000);
    EXPECT_EQ(rates->getCurrencyRates()[0]->getSellPrice(), 425000);
}

TEST(InformationDeskObjects, InterestAndLoanPlansReadTheSameFactsInTheirOwnOrder) {
    WireBytes interests = WireBytes::answer(2);
    // The interest order is description, title, currency, a 32-bit code, then rate.
    interests.general().i32(1).frame(WireBytes().text("one year").text("Gold").text("IRR").i32(12).f64(18.5));
    auto i = decodeAs<DODepositInterests>(interests);
    ASSERT_TRUE(i);
    auto plan = i->getDepositInterests()[0];
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->getDescription(), "one year");
    EXPECT_EQ(plan->getTitle(), "Gold");
    EXPECT_EQ(plan->getCurrency(), "IRR");
    EXPECT_EQ(plan->getCode(), 12);
    EXPECT_EQ(plan->getRate(), 18.5);

    WireBytes loans = WireBytes::answer(28);
    // The loan plan order is code as text, description, title, then rate.
    loans.general().i32(1).frame(WireBytes().text("L7").text("housing").text("Home").f64(4));
    auto l = decodeAs<DOLoansInfo>(loans);
    ASSERT_TRUE(l);
    auto loan = l->getLoans()[0];
    ASSERT_TRUE(loan);
    EXPECT_EQ(loan->getCode(), "L7");
    EXPECT_EQ(loan->getDescription(), "housing");
    EXPECT_EQ(loan->getTitle(), "Home");
    EXPECT_EQ(loan->getRate(), 4);

    // The plans' description is the property "description_".
    EXPECT_EQ(plan->valueForKey("description_"), kv::Value("one year"));
    EXPECT_EQ(loan->valueForKey("description_"), kv::Value("housing"));
    // The key without the trailing underscore names no property and answers none.
    EXPECT_TRUE(plan->valueForKey("description").isNone());
    // setValueForKey returns true, and the getter then sees the new value.
    EXPECT_TRUE(loan->setValueForKey("description_", "car"));
    EXPECT_EQ(loan->getDescription(), "car");
}

// A group interest frame is an interest frame followed by a group text. A frame that stops after
// the rate leaves the group none, and the next frame still reads its group.
TEST(InformationDeskObjects, GroupInterestFrameEndingAfterTheRateHasNoGroup) {
    WireBytes a = WireBytes::answer(56);
    a.general().i32(2);
    a.frame(WireBytes().text("d").text("t").text("IRR").i32(3).f64(10));
    a.frame(WireBytes().text("d2").text("t2").text("USD").i32(4).f64(2).text("JARI"));
    auto g = decodeAs<DODepositWithGroupInterests>(a);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->getDepositInterests().size(), 2u);
    auto first = g->getDepositInterests()[0];
    EXPECT_EQ(first->getDescription(), "d");
    EXPECT_EQ(first->getCode(), 3);
    EXPECT_EQ(first->getRate(), 10);
    EXPECT_EQ(first->getGroup(), std::nullopt);
    EXPECT_EQ(g->getDepositInterests()[1]->getGroup(), "JARI");
    EXPECT_EQ(g->getDepositInterests()[1]->getCurrency(), "USD");
}

}  // namespace
