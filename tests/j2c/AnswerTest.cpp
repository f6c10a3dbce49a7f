/*
 * Feeds answer bytes to INSerializer::decodeAnswer and checks the data objects it builds,
 * DOGeneral, DOLogin and DOServiceConstraint, field by field. An answer is a leading byte and then
 * the top value, whose head ends in the class's two-byte serial-version id; the class's fields
 * follow in order. Other tests cover how a decode fails: on ids no class answers to, on values
 * that are no data object, and on input that ends early. They also cover the warning for a newer
 * version. The last two tests check the serial-version id registry and each registered class's
 * field table and lookup by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOLogin.h"
#include "j2c/DOSerialVersionIds.h"
#include "j2c/DOServiceConstraint.h"
#include "j2c/INSerializer.h"
#include "j2c/IOSerializer.h"
#include "j2c/J2CIOException.h"
#include "j2c/J2CRuntimeErrors.h"
#include "platform/foundation/Log.h"
#include "tests/support/TestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;
using kvtest::hex;

// Head and body are kept apart so one body can be tried under several heads, as the leading-byte
// and missing-id loops do.
Bytes answer(const char* head, const char* body) {
    Bytes b = hex(head);
    for (uint8_t x : hex(body)) b.push_back(x);
    return b;
}

// success, fail, confirm, errorCode (none), date (0)
constexpr const char* kGeneralBody = "01 00 00 01 01 00 00 00 00 00 00 00 00";

TEST(Answer, GeneralAnswerDecodesWhateverTheLeadingByte) {
    // The three leading bytes are zero, the largest positive byte and the all-ones byte; each must
    // give the same object.
    for (const char* lead : {"00", "7F", "FF"}) {
        std::string head = std::string(lead) + " 01 00 00 00 16";
        auto o = INSerializer::decodeAnswer(answer(head.c_str(), kGeneralBody));
        auto g = DOBase::cast<DOGeneral>(o);
        ASSERT_TRUE(g) << lead;
        EXPECT_EQ(g->className(), "DOGeneral");
        EXPECT_EQ(g->getSerialVersionId(), 22);
        EXPECT_EQ(g->getSuccess(), true);
        EXPECT_TRUE(g->succeeded());
        EXPECT_EQ(g->getFail(), false);
        EXPECT_EQ(g->getConfirm(), false);
        EXPECT_EQ(g->getErrorCode(), std::nullopt);
        EXPECT_EQ(g->getDate(), std::nullopt);
    }
    // Bytes after the value are never read.
    EXPECT_TRUE(
        INSerializer::decodeAnswer(answer("00 01 00 00 00 16", "01 00 00 01 01 00 00 00 00 00 00 00 00 FF FF")));
    // The decode installs the system's instantiator.
    EXPECT_TRUE(std::dynamic_pointer_cast<IOSerializer>(INSerializer::_instantiator()));
}

// The first case's success byte is 02, not 01: any non-zero flag must count as success.
TEST(Answer, GeneralFields) {
    struct Case {
        const char* body;
        bool succeeded;
        std::optional<std::string> errorCode;
        std::optional<kv::Date> date;
    } cases[] = {
        {"02 00 00 01 01 00 00 00 00 00 00 00 00", true, std::nullopt, std::nullopt},
        {"00 01 00 01 00 09 00 15 67 65 6E 65 72 61 6C 5F 65 78 70 69 72 65 53 65 73 73 69 6F 6E"
         " 00 00 00 00 00 00 03 E8",
         false, "general_expireSession", kv::Date(1)},
        {"00 00 00 01 01 FF FF FF FF FF FF FF FF", false, std::nullopt, std::nullopt},  // -1 ms: none
        // An error code that is a number: the field keeps it, the text getter answers none.
        {"00 00 00 01 00 05 00 00 00 2A 00 00 00 00 00 00 00 00", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        auto g = DOBase::cast<DOGeneral>(INSerializer::decodeAnswer(answer("00 01 00 00 00 16", c.body)));
        ASSERT_TRUE(g) << c.body;
        EXPECT_EQ(g->succeeded(), c.succeeded) << c.body;
        EXPECT_EQ(g->getErrorCode(), c.errorCode) << c.body;
        EXPECT_EQ(g->getDate(), c.date) << c.body;
    }
    // The fourth case is decoded again because the loop drops each object; valueForKey must give
    // the number with its 32-bit width.
    auto numeric = DOBase::cast<DOGeneral>(INSerializer::decodeAnswer(answer("00 01 00 00 00 16", cases[3].body)));
    EXPECT_EQ(numeric->valueForKey("errorCode"), kv::Value::integer(42, 32));
    // A flag never read counts as failure.
    EXPECT_FALSE(DOGeneral().succeeded());
}

TEST(Answer, LoginAnswer) {
    const char* body =
        "01 00 00 01 01 00 00 00 00 00 00 00 00"  // DOGeneral
        " 01 00 09 00 03 53 49 44"                // sessionId "SID"
        " 01 01"                                  // versionNumber none
        " 01 00 09 00 00"                         // downloadLink ""
        " FF FF FF FF FF FF FF FF"                // lastLoginTime -1 ms
        " 01 00"                                  // the two force flags
        " 80 00 00 00";                           // remainingDaysToExpirePassword
    auto login = DOBase::cast<DOLogin>(INSerializer::decodeAnswer(answer("00 01 00 00 00 1D", body)));
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->succeeded());
    EXPECT_EQ(login->getSessionId(), "SID");
    EXPECT_EQ(login->sessionId(), "SID");
    EXPECT_EQ(login->getVersionNumber(), std::nullopt);
    EXPECT_EQ(login->getDownloadLink(), "");
    ASSERT_TRUE(login->lastLoginTime());
    // Here -1 ms is a real date, 0.001 s before 1970, unlike DOGeneral's date where -1 ms reads as
    // none. For lastLoginTime it is zero that means none, as the zeroTime case checks.
    EXPECT_DOUBLE_EQ(login->lastLoginTime()->timeIntervalSince1970(), -0.001);
    EXPECT_TRUE(login->getForceChangeUserNameInFirstLogin());
    EXPECT_FALSE(login->getForceChangePasswordInFirstLogin());
    // The body's last four bytes must read back as DOLogin::NEVER().
    EXPECT_EQ(login->getRemainingDaysToExpirePassword(), DOLogin::NEVER());
    EXPECT_EQ(login->getSerialVersionId(), 29);

    std::string zeroTime = std::string(body);
    // 23 is the length of eight hex pairs with their seven spaces, so exactly the lastLoginTime
    // bytes become zeros. find hits the first run of eight FF, which is that field.
    zeroTime.replace(zeroTime.find("FF FF FF FF FF FF FF FF"), 23, "00 00 00 00 00 00 00 00");
    auto z = DOBase::cast<DOLogin>(INSerializer::decodeAnswer(answer("00 01 00 00 00 1D", zeroTime.c_str())));
    EXPECT_EQ(z->getLastLoginTime(), std::nullopt);
}

TEST(Answer, ServiceConstraint) {
    auto s = DOBase::cast<DOServiceConstraint>(
        INSerializer::decodeAnswer(answer("00 01 00 00 00 2C", "01 00 00 01 01 00 00 00 00 00 00 00 00 01 00 07")));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isOtpConstraint());
    EXPECT_FALSE(s->isSecondPasswordConstraint());
    EXPECT_TRUE(s->isTicketConstraint());
    // DOServiceConstraint casts to DOGeneral, its base, but not to DOLogin, another DOGeneral
    // subclass.
    EXPECT_TRUE(DOBase::cast<DOGeneral>(std::shared_ptr<DOBase>(s)));
    EXPECT_FALSE(DOBase::cast<DOLogin>(std::shared_ptr<DOBase>(s)));
    // The body ends after the DOGeneral fields.
    EXPECT_THROW(INSerializer::decodeAnswer(answer("00 01 00 00 00 2C", kGeneralBody)), J2CEOFException);
}

TEST(Answer, IdsWithoutAClassFailTheDecode) {
    // These ids are absent from the registry, zero and all ones among them. Each must throw
    // J2CNullPointerException whose reason mentions the serial-version id.
    for (const char* id : {"00 18", "00 24", "00 28", "00 3B", "00 00", "FF FF", "00 41"}) {
        std::string head = std::string("00 01 00 00 ") + id;
        try {
            INSerializer::decodeAnswer(answer(head.c_str(), kGeneralBody));
            // Reached only if the decode returned instead of throwing.
            ADD_FAILURE() << id;
        } catch (const J2CNullPointerException& e) {
            EXPECT_NE(e.reason().find("serial-version id"), std::string::npos) << e.reason();
        }
    }
    // A registry class that is not built (yet) is named in the error.
    for (const auto& [id, name] : DOSerialVersionIds::serialVersionIds()) {
        if (DOClass::named(name)) continue;
        Bytes b = hex("00 01 00 00");
        b.push_back(static_cast<uint8_t>(id >> 8));
        b.push_back(static_cast<uint8_t>(id));
        try {
            INSerializer::decodeAnswer(b);
            ADD_FAILURE() << name;
        } catch (const J2CNullPointerException& e) {
            EXPECT_NE(e.reason().find(name), std::string::npos) << e.reason();
        }
    }
}

TEST(Answer, WhatIsNoDataObject) {
    // A set null flag on the top value gives nullptr, not an error.
    EXPECT_EQ(INSerializer::decodeAnswer(hex("00 01 01")), nullptr);
    // A tagged integer on top is a value but not a data object, which decodeAnswer rejects with a
    // decode error.
    EXPECT_THROW(INSerializer::decodeAnswer(hex("00 01 00 05 00 00 00 01")), J2CDecodeException);
    EXPECT_THROW(INSerializer::decodeAnswer(hex("")), J2CEOFException);
    // Input that ends before the top value is complete, an empty one included, throws end of data.
    EXPECT_THROW(INSerializer::decodeAnswer(hex("00")), J2CEOFException);
    EXPECT_THROW(INSerializer::decodeAnswer(hex("00 01 00 00 00")), J2CEOFException);
}

TEST(Answer, VersionTwoOnTheTopValueWarnsOnce) {
    // Echo is turned off so the captured warning is not also printed, and it is turned back on at
    // the end.
    kv::setLogEcho(false);
    kv::LogCapture log;
    // The answer still decodes, and exactly one warning is logged for it.
    EXPECT_TRUE(INSerializer::decodeAnswer(answer("00 02 00 00 00 16", kGeneralBody)));
    EXPECT_EQ(log.count("WARNING: Version Incompatability"), 1u);
    kv::setLogEcho(true);
}

TEST(DataObjects, RegistryIdsAndTables) {
    const auto& ids = DOSerialVersionIds::serialVersionIds();
    EXPECT_EQ(ids.size(), 58u);
    for (int16_t missing : {24, 36, 40, 59, 60, 61, 0, 65}) EXPECT_EQ(ids.count(missing), 0u) << missing;
    EXPECT_EQ(ids.at(DOSerialVersionIds::PaymentDtoId()), "DOPaymentDetail");
    EXPECT_EQ(ids.at(DOSerialVersionIds::DepositBillPaymentDtoID()), "DODepositBillPayment");
    // Every registered class: its id maps back to it, its table is sound and
    // a new object reads none / 0 for every field.
    for (const DOClass* c : DOClass::registered()) {
        // A registered class with id 24 or 40 is exempt from the round trip, since neither id is
        // in the registry.
        if (c->serialVersionId() != 24 && c->serialVersionId() != 40) {
            ASSERT_EQ(ids.count(c->serialVersionId()), 1u) << c->name();
            EXPECT_EQ(ids.at(c->serialVersionId()), c->name());
        }
        auto o = c->instantiate();
        ASSERT_TRUE(o) << c->name();
        EXPECT_EQ(&o->doClass(), c);
        EXPECT_EQ(o->className(), c->name());
        for (const DOField* f : c->allFields()) {
            // DOWire orders the list wires from FramedList on, so one comparison separates them
            // from single-value wires. A list must be held as a List, and every list but TextList
            // names an element class.
            bool isList = f->wire >= DOWire::FramedList;
            EXPECT_EQ(isList, f->held == DOHeld::List) << c->name() << "." << f->name;
            EXPECT_EQ(f->element != nullptr, isList && f->wire != DOWire::TextList) << c->name() << "." << f->name;
            // The Value wire and Text holding go together in both directions.
            EXPECT_EQ(f->wire == DOWire::Value, f->held == DOHeld::Text) << c->name() << "." << f->name;
            // Only exposed fields must resolve by name and read their default value on a new
            // object.
            if (f->isExposed()) {
                EXPECT_EQ(c->fieldNamed(f->name), f) << c->name() << "." << f->name;
                EXPECT_EQ(o->valueForKey(f->name), f->defaultValue()) << c->name() << "." << f->name;
            }
        }
    }
}

TEST(DataObjects, FieldsByName) {
    DOLogin login;
    // A fresh DOLogin reads 0 as a 32-bit integer and false for its flags. An unset text reads
    // none, as does an unknown key.
    EXPECT_EQ(login.valueForKey("remainingDaysToExpirePassword"), kv::Value::integer(0, 32));
    EXPECT_EQ(login.valueForKey("forceChangeUserNameInFirstLogin"), kv::Value(false));
    EXPECT_TRUE(login.valueForKey("sessionId").isNone());
    EXPECT_TRUE(login.valueForKey("nope").isNone());
    EXPECT_TRUE(login.setValueForKey("sessionId", "abc"));
    EXPECT_EQ(login.getSessionId(), "abc");
    EXPECT_TRUE(login.setValueForKey("success", true));  // a superclass field
    EXPECT_TRUE(login.succeeded());
    // Setting an unknown key reports false rather than adding the key.
    EXPECT_FALSE(login.setValueForKey("nope", 1));
    login.setRemainingDaysToExpirePassword(12);
    EXPECT_EQ(login.valueForKey("remainingDaysToExpirePassword"), kv::Value::integer(12, 32));
    // The writing-length flag starts false and changes only through its setter.
    EXPECT_FALSE(login.isWritingTheLengthOfArrayElement());
    login.setWritingTheLengthOfArrayElementWithBOOL(true);
    EXPECT_TRUE(login.isWritingTheLengthOfArrayElement());
}

}  // namespace
