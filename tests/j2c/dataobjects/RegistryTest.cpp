/*
 * Checks the data-object registry: the serial-version table, the classes IOSerializer makes by
 * name, the class hierarchy recorded in DOClass, and how decodeAnswer and DOBase::cast treat ids
 * and classes that do not fit. Each table entry must instantiate to an object that reports the
 * same id and name, with each exposed field at its default. Two element classes carry ids yet are
 * absent from the table, so they can be made by name only.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOSerialVersionIds.h"
#include "j2c/DataObjects/DOBaseLoan.h"
#include "j2c/DataObjects/DOCardTransaction.h"
#include "j2c/DataObjects/DODepositTransfer.h"
#include "j2c/DataObjects/DODeposits.h"
#include "j2c/DataObjects/DODestinationAutoTransferDetail.h"
#include "j2c/DataObjects/DOPayLoan.h"
#include "j2c/INSerializer.h"
#include "j2c/IOSerializer.h"
#include "j2c/J2CRuntimeErrors.h"
#include "tests/j2c/dataobjects/WireBytes.h"

namespace {

using kvtest::WireBytes;

TEST(DataObjectRegistry, EveryIdMakesAClassOfThatId) {
    const auto& table = DOSerialVersionIds::serialVersionIds();
    // There are 58 ids: 1 to 64 without 24, 36, 40 and 59 to 61, six gaps in all.
    EXPECT_EQ(table.size(), 58u);
    IOSerializer instantiator;
    std::set<int> ids;
    for (const auto& [id, name] : table) {
        ids.insert(id);
        // Objects are made from the class name, not the id.
        auto o = instantiator.instantiateWithNSString(name);
        ASSERT_TRUE(o) << id << " " << name;
        EXPECT_EQ(o->getSerialVersionId(), id) << name;
        EXPECT_EQ(o->className(), name);
        // A new object reads nothing and holds only defaults: a plain getter
        // answers 0 / false, everything else none.
        for (const DOField* f : o->doClass().allFields()) {
            // Only exposed fields are compared through valueForKey.
            if (!f->isExposed()) continue;
            EXPECT_EQ(o->valueForKey(f->name), f->defaultValue()) << name << "." << f->name;
        }
    }
    std::set<int> expected;
    for (int id = 1; id <= 64; ++id) {
        // 24 and 40 belong to the element-only classes tested below, and 36 fails as an answer id
        // there too.
        if (id != 24 && id != 36 && id != 40 && (id < 59 || id > 61)) expected.insert(id);
    }
    EXPECT_EQ(ids, expected);
}

TEST(DataObjectRegistry, ElementOnlyClassesAreMadeByNameButNotById) {
    IOSerializer instantiator;
    struct Case {
        const char* name;
        int16_t id;
    } cases[] = {{"DOBaseLoan", 24}, {"DODestinationAutoTransferDetail", 40}};
    for (const Case& c : cases) {
        auto o = instantiator.instantiateWithNSString(c.name);
        ASSERT_TRUE(o) << c.name;
        // The element classes still report their own ids.
        EXPECT_EQ(o->getSerialVersionId(), c.id);
        EXPECT_FALSE(DOSerialVersionIds::serialVersionIds().contains(c.id));
        // As a top-level answer the id names no class: the decode fails.
        EXPECT_THROW(INSerializer::decodeAnswer(WireBytes::answer(c.id).bytes()), J2CNullPointerException);
    }
    // Id 36, also absent from the table, fails as an answer in the same way.
    EXPECT_THROW(INSerializer::decodeAnswer(WireBytes::answer(36).bytes()), J2CNullPointerException);
    EXPECT_EQ(DOClass::registered().size(), 60u);
}

TEST(DataObjectRegistry, AnswerClassesStandOnTheirBases) {
    // Which classes lead with the answer fields, which also carry the
    // confirmation flags, and which are elements read without either.
    const std::set<std::string> confirmed = {"DOIbanTransfer", "DODepositTransfer", "DOPayLoan",
                                             "DODepositBillPayment"};
    const std::set<std::string> elements = {"DODeposit",
                                            "DODepositBalance",
                                            "DOCard",
                                            "DOBranch",
                                            "DOCurrencyRate",
                                            "DODepositInterest",
                                            "DODepositWithGroupInterest",
                                            "DOLoanInfo",
                                            "DOBaseLoan",
                                            "DODepositStatement",
                                            "DOCardStatement",
                                            "DOCheque",
                                            "DOPeriodicRequest",
                                            "DOAutoTransfer",
                                            "DOAutoTransferDetail",
                                            "DODestinationAutoTransferDetail",
                                            "DOPaymentService",
                                            "DOPaymentDetail",
                                            "DOInputParameters",
                                            "DOOutputParameters",
                                            "DOPaymentParameter",
                                            "DOBillReport"};
    const DOClass& general = *DOClass::named("DOGeneral");
    const DOClass& constraint = *DOClass::named("DOServiceConstraint");
    for (const DOClass* c : DOClass::registered()) {
        const std::string& n = c->name();
        // The two bases and DOLogin are skipped because neither rule is stated for them.
        if (n == "DOGeneral" || n == "DOServiceConstraint" || n == "DOLogin") continue;
        // A class descends from DOServiceConstraint exactly when it is one of the four confirmed
        // classes, and from DOGeneral exactly when it is not an element.
        EXPECT_EQ(c->isSubclassOf(constraint), confirmed.contains(n)) << n;
        EXPECT_EQ(c->isSubclassOf(general), !elements.contains(n)) << n;
    }
    // Among elements, the group interest extends the plain interest, matching its wire layout of
    // interest fields followed by a group.
    EXPECT_EQ(DOClass::named("DODepositWithGroupInterest")->superclass(), DOClass::named("DODepositInterest"));
}

TEST(DataObjectRegistry, AnswerOfAnotherClassIsNoneNotACrash) {
    // Class 22 is not DODeposits, so decodeAs gives nullptr rather than throwing.
    WireBytes general = WireBytes::answer(22);
    general.general();
    auto asDeposits = kvtest::decodeAs<DODeposits>(general);
    EXPECT_EQ(asDeposits, nullptr);
    // A DODepositTransfer is a DOServiceConstraint and a DOGeneral, but no card transfer.
    WireBytes transfer = WireBytes::answer(3);
    // Flags 00 01 00, two 64-bit values, two none values, amount 5, then two more none values: the
    // body of a DODepositTransfer, class id 3.
    transfer.general().raw("00 01 00").i64(1).i64(2).none().none().f64(5).none().none();
    auto answer = INSerializer::decodeAnswer(transfer.bytes());
    EXPECT_TRUE(DOBase::cast<DOServiceConstraint>(answer));
    EXPECT_TRUE(DOBase::cast<DODepositTransfer>(answer));
    EXPECT_FALSE(DOBase::cast<DOCardTransaction>(answer));
    EXPECT_FALSE(DOBase::cast<DOPayLoan>(answer));
    // Casting a null pointer gives a false result, not a crash.
    EXPECT_FALSE(DOBase::cast<DODeposits>(std::shared_ptr<DOBase>()));
}

}  // namespace
