/*
 * Tests the exchange request factory against a fixed client cryptographer and a session id
 * provider that answers "S42". Both are process-wide settings, so SetUp installs them and TearDown
 * removes them, giving each test the same starting state. The cases compare built bodies with
 * known cipher texts and decrypt ordinary bodies to check their framing and sequence counter. They
 * also check the padding rule for plain texts, how placeholders are filled, and which requests are
 * marked as changing the bank's state. Other cases check that a failed build carries its error
 * with an empty body, and use the fixture's log_ to see what a build wrote out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/foundation/Decimal.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Text.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Exchange/EXStateChangingRequest.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"
#include "tests/core/exchange/KnownKeys.h"
#include "tests/support/TestSupport.h"

namespace {

// Installs the global cryptographer and session provider the factory reads. TearDown undoes them
// before the base teardown, so the next test, in this file or another, finds neither set.
class RequestFactoryTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The same cryptographer is kept in crypto_ so a test can encrypt an expected plain text
        // or decrypt a body with the keys the factory used.
        crypto_ = knownkeys::clientCryptographer();
        IOCryptographer::setCurrent(crypto_);
        // plainOf relies on this id, since ordinary bodies begin with it and a space.
        EXRequestFactory::setSessionIdProvider([] { return std::optional<std::string>("S42"); });
    }
    void TearDown() override {
        IOCryptographer::setCurrent(nullptr);
        EXRequestFactory::setSessionIdProvider(nullptr);
        AppTest::TearDown();
    }

    // The plain text of an ordinary body, as the server decrypts it.
    std::string plainOf(const EXRequestPtr& request) {
        // Ordinary bodies are "S42 " followed by cipher text. rfind at position 0 is a prefix
        // test, and substr(4) drops exactly those four characters.
        const std::string& body = request->Data();
        EXPECT_EQ(body.rfind("S42 ", 0), 0u) << body;
        auto bytes = crypto_->asDataDecryptString(body.substr(4));
        return std::string(bytes.begin(), bytes.end());
    }

    // The plain text opens with the sequence number, and std::stoi stops at the first space, so "3
    // 0 acc L=Language" gives 3.
    int sequenceOf(const EXRequestPtr& request) { return std::stoi(plainOf(request)); }

    std::shared_ptr<IOCryptographer> crypto_;
};

// A sign-in body carries no session prefix. Its opcode is 0, its verb is empty, and the log holds
// the whole body as cipher text.
TEST_F(RequestFactoryTest, SignInBodyMatchesTheKnownAnswer) {
    auto request = EXRequestFactory::buildSignInRequestForAuthenticationInfo(OMAuthenticationInfo("u", "p"));
    EXPECT_EQ(request->Data(),
              "LogOnAgIX5hfwtkQ5KCePlpmeaaI6TywVK99tbN9m5bgCgtTt bY/qdhn6Vsnki42m7LalIqsaZZKd8RzDsRQ457Ud0GQ=");
    EXPECT_EQ(request->OpCode(), 0);
    EXPECT_EQ(request->Verb(), "");
    EXPECT_FALSE(request->Error());
    EXPECT_TRUE(log_.contains(request->Data()));
    EXPECT_FALSE(log_.contains("login"));  // the command itself is never logged
}

TEST_F(RequestFactoryTest, OrdinaryBodyMatchesTheKnownAnswer) {
    EXCommand command("SequenceId CIF acc L=Language");
    auto request = EXRequestFactory::buildRequestForCommand(command);
    // The sequence counter lives in the factory and survives between tests, so its value here
    // depends on what ran before.
    int sequence = sequenceOf(request);
    // The known cipher text is for sequence 0; check the framing against a fresh encryption instead.
    std::string expectedPlain = std::to_string(sequence) + " 0 acc L=Language";
    // Comparing with a fresh encryption works because the cryptographer gives the same cipher text
    // for the same plain text. The known answers elsewhere rely on the same property.
    EXPECT_EQ(request->Data(),
              "S42 " + crypto_->asStringEncryptString(EXRequestFactory::plainTextForCommand(expectedPlain)));
    EXPECT_EQ(request->OpCode(), 1);
    EXPECT_EQ(request->Verb(), expectedPlain);
    EXPECT_FALSE(request->hasOwnVerb());
    EXPECT_TRUE(log_.contains("DEBUG: " + expectedPlain));
    // The fixed cipher text can be checked only when no ordinary request was built earlier in the
    // process.
    if (sequence == 0) {
        EXPECT_EQ(request->Data(), "S42 ZJILpUYuZfjYXXJ6HxJrtde2NF9h7bRX6WcMN+HWMws=");
    }
}

TEST_F(RequestFactoryTest, SequenceCounterAdvancesOnlyForOrdinaryRequests) {
    EXCommand first("SequenceId CIF li L=Language");
    int a = sequenceOf(EXRequestFactory::buildRequestForCommand(first));
    auto signIn = EXRequestFactory::buildSignInRequestForAuthenticationInfo(OMAuthenticationInfo("u", "p"));
    // Decrypts what follows the sign-in body's first 50 characters. In the known answer above,
    // these end at its space, and the rest is the command's cipher text.
    auto signInPlain = crypto_->asDataDecryptString(signIn->Data().substr(50));
    // The sign-in uses "0 0" for its sequence and CIF. Its 16-character text "0 0 login u p US" is
    // a multiple of 16, so it gets the trailing padding space.
    EXPECT_EQ(std::string(signInPlain.begin(), signInPlain.end()), "0 0 login u p US ");
    EXCommand second("SequenceId CIF li L=Language");
    int b = sequenceOf(EXRequestFactory::buildRequestForCommand(second));
    // b is a + 1 because the sign-in between the two ordinary requests did not take a number.
    EXPECT_EQ(b, a + 1);
}

TEST_F(RequestFactoryTest, PaddingSpaceIsAddedWhenTheUtf16LengthIsAMultipleOf16) {
    // Fifteen Arabic-script letters, each one UTF-16 unit and two UTF-8 bytes: 15 units and 30
    // bytes.
    const std::string persian15 =
        "\u0633\u0644\u0627\u0645\u0633\u0644\u0627\u0645\u0633\u0644\u0627\u0645\u0633\u0644\u0627";
    struct Case {
        std::string command;
        bool padded;
    } cases[] = {
        {"", true},
        {std::string(16, 'a'), true},
        {std::string(31, 'a'), false},
        {std::string(32, 'a'), true},
        {std::string(33, 'a'), false},
        {persian15 + " ", true},  // 16 units, 31 UTF-8 bytes
        {persian15, false},
        {"\U0001F600" + std::string(14, 'a'), true},  // a surrogate pair counts two
    };
    // The rule counts UTF-16 units, not bytes or code points. Zero counts as a multiple, so ""
    // becomes " ". The emoji is a surrogate pair, giving 2 + 14 = 16 units, so that case is
    // padded.
    for (auto& c : cases) {
        std::string plain = EXRequestFactory::plainTextForCommand(c.command);
        EXPECT_EQ(plain, c.padded ? c.command + " " : c.command) << c.command;
    }
    EXPECT_EQ(kv::text::utf16Length(persian15 + " "), 16u);
    // The empty command is sent as a single space, and this pins that plain text's cipher text.
    EXPECT_EQ(crypto_->asStringEncryptString(EXRequestFactory::plainTextForCommand("")), "mWv13BOJUraiV5ofFa/Y9A==");
}

TEST_F(RequestFactoryTest, PlaceholdersAreFilledOnlyInTheTemplatesOwnText) {
    // The sign-in: a user name holding placeholder words reaches the server unchanged.
    auto signIn = EXRequestFactory::buildSignInRequestForAuthenticationInfo(
        OMAuthenticationInfo("cifPasswordSequenceId", "SignInTypeUsername"));
    // Same 50-character skip as the sign-in check above.
    auto plain = crypto_->asDataDecryptString(signIn->Data().substr(50));
    // The placeholder words in the credentials stay as typed. This 53-character text is not a
    // multiple of 16, so no padding space follows.
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "0 0 login cifPasswordSequenceId SignInTypeUsername US");

    EXCommand command("SequenceId CIF A Keyword L=Language");
    // fill writes a value made of placeholder words. The factory later fills SequenceId and CIF in
    // the template but leaves this value alone.
    command.fill("Keyword", "SEQUENCEID-cif-Cif");
    auto request = EXRequestFactory::buildRequestForCommand(command);
    std::string text = plainOf(request);
    // Searched from the space after the sequence number, because the counter's value varies
    // between runs.
    EXPECT_NE(text.find(" 0 A SEQUENCEID-cif-Cif L=Language"), std::string::npos) << text;

    EXCommand lower("sequenceid cif x");  // placeholders match without regard to case
    // fill returns the command, which lets the calls chain.
    lower.fill("SequenceId", "7").fill("CIF", "0");
    EXPECT_EQ(lower.toString(), "7 0 x");
}

// replaceStringInCommand writes the elements into the PRMn/VALn pairs in order, as id then value,
// and sets every pair left over to "null". Only five pairs exist, so a sixth element is dropped. A
// value such as "VAL1" or "b c" is written as given and not treated as a placeholder, and
// SequenceId, CIF and PaymentId are left for later.
TEST_F(RequestFactoryTest, PaymentParametersFillFromElementsThenNull) {
    const std::string tmpl =
        "SequenceId CIF PAYMENTPREVIEW PaymentId PRM0 VAL0 PRM1 VAL1 PRM2 VAL2 PRM3 VAL3 PRM4 VAL4";
    struct Case {
        std::vector<EXPaymentParameter> elements;
        std::string expected;
    } cases[] = {
        {{}, "SequenceId CIF PAYMENTPREVIEW PaymentId null null null null null null null null null null"},
        {{{"11", "VAL1"}, {"12", "b c"}},
         "SequenceId CIF PAYMENTPREVIEW PaymentId 11 VAL1 12 b c null null null null null null"},
        {{{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}, {"6", "f"}},
         "SequenceId CIF PAYMENTPREVIEW PaymentId 1 a 2 b 3 c 4 d 5 e"},
    };
    for (auto& c : cases) {
        EXCommand command(tmpl);
        EXRequestFactory::replaceStringInCommand(command, c.elements);
        EXPECT_EQ(command.toString(), c.expected);
    }
}

TEST_F(RequestFactoryTest, SecretCommandsAreNotLogged) {
    EXCommand command("SequenceId CIF cb PIN PAN CVV ExpiresAt L=Language");
    command.fill("PIN", "4321").fill("PAN", "9997994000000000").fill("CVV", "987").fill("ExpiresAt", "0312");
    // With the second argument true, the build succeeds, but the log gets neither the filled
    // secrets nor the command word.
    auto request = EXRequestFactory::buildRequestForCommand(command, true);
    EXPECT_FALSE(request->Error());
    EXPECT_FALSE(log_.contains("4321"));
    EXPECT_FALSE(log_.contains("987"));
    EXPECT_FALSE(log_.contains("cb "));
}

// The commands that change what the bank holds are marked as such by their
// command word, whoever builds them; first phases, lists and balances are not.
TEST_F(RequestFactoryTest, RequestsThatChangeTheBanksStateAreMarkedByTheirCommandWord) {
    using F = EXRequestFactory;
    // Card arguments as PIN, number, CVV and expiry, matching the order of the fill calls in the
    // previous test.
    const EXCardArgs card{"1234", "9997998234567890", "567", "0512"};
    const EXPaymentArgs payment{"77", {{"1", "09121234567"}}, card};
    const struct {
        const char* what;
        EXRequestPtr request;
        bool changesState;
    } cases[] = {
        {"transfer confirmation",
         F::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket("700001", "2468", std::nullopt,
                                                                                  std::nullopt),
         true},
        {"card or bill confirmation", F::buildConfirmationRequestForTransferWithRequestId("700002"), true},
        {"service payment", F::buildPaymentConfirmRequestForPayment(payment), true},
        {"hot card", F::buildHotCardRequestForCard(card), true},
        {"card PIN", F::buildChangeCardPinRequestForCard(card, "9876"), true},
        {"password", F::buildChangePasswordRequestForOldValue("a1", "b2"), true},
        {"second password", F::buildChangeDepositPinRequestForOldValue("a1", "b2"), true},
        {"user name", F::buildChangeUsernameRequestForOldValue("a1", "b2"), true},
        {"periodic report", F::buildAddPeriodicRequestForPeroidic({1, 0, "0201-4455667-1"}), true},
        {"periodic cancel", F::buildCancelPeriodicRequestForPeroidic({2, 1, "0201-4455667-1"}), true},
        {"standing order stop", F::buildStandingOrderStopRequestForSerial("5001"), true},
        {"deposit transfer asked", F::buildTransferNFTRequestWithSourceNumber("0201-1", "0301-1", kv::Decimal(5)),
         false},
        {"service preview", F::buildPaymentPreviewRequestForPayment(payment), false},
        {"bill asked", F::buildPaymentRequestForBillWithBillingId("1234567890113", "185000127", card), false},
        {"deposit list", F::buildDepositListRequest(), false},
        {"card balance", F::buildBalanceRequestForCard(card), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed build has no command to judge, so the mark check would mean nothing.
        ASSERT_FALSE(c.request->Error());
        EXPECT_EQ(EXStateChangingRequest::changesBankState(*c.request), c.changesState);
    }
}

TEST_F(RequestFactoryTest, BuildFailuresTravelWithTheRequestAndLeaveNoBody) {
    // No session id before the first sign-in.
    EXRequestFactory::setSessionIdProvider([] { return std::optional<std::string>(); });
    EXCommand noSession("SequenceId CIF acc L=Language");
    auto request = EXRequestFactory::buildRequestForCommand(noSession);
    ASSERT_TRUE(request->Error());
    EXPECT_EQ(request->Error()->name(), "RequestBuildFailure");
    EXPECT_EQ(request->Data(), "");
    EXPECT_TRUE(log_.contains("ERROR: RequestBuildFailure"));

    // No cryptographer: the server key cannot be read.
    IOCryptographer::setCurrent(nullptr);
    std::string emptyBundle = dataRoot_ + "/bundle";
    ASSERT_TRUE(kv::files::createDirectories(emptyBundle));
    kv::Paths::setBundleDirectory(emptyBundle);
    // The session id is restored, so the cryptographer is the only thing missing.
    EXRequestFactory::setSessionIdProvider([] { return std::optional<std::string>("S42"); });
    EXCommand noCrypto("SequenceId CIF acc L=Language");
    auto failed = EXRequestFactory::buildRequestForCommand(noCrypto);
    auto failedSignIn = EXRequestFactory::buildSignInRequestForAuthenticationInfo(OMAuthenticationInfo("u", "p"));
    // The bundle path is reset before any ASSERT can return early, so the global setting is
    // restored even on failure.
    kv::Paths::setBundleDirectory("");
    for (auto& r : {failed, failedSignIn}) {
        ASSERT_TRUE(r->Error());
        EXPECT_EQ(r->Error()->name(), "IOCryptographer");
        EXPECT_EQ(r->Data(), "");
    }
    EXPECT_TRUE(log_.contains("ERROR: IOCryptographer"));
}

TEST_F(RequestFactoryTest, SignInValuesHoldingSeparatorsAreNotSent) {
    for (const char* password : {"p q", "p#q", "p:q", "p,q"}) {
        // The log is cleared for each password, so the contains check sees only this attempt.
        log_.clear();
        auto request = EXRequestFactory::buildSignInRequestForAuthenticationInfo(OMAuthenticationInfo("u", password));
        ASSERT_TRUE(request->Error()) << password;
        EXPECT_EQ(request->Error()->name(), "InvalidRequestParameter");
        EXPECT_EQ(request->Data(), "");
        EXPECT_FALSE(log_.contains(password));
    }
    auto persian = EXRequestFactory::buildSignInRequestForAuthenticationInfo(
        OMAuthenticationInfo("\u06A9\u0627\u0631\u0628\u0631", "\u0631\u0645\u0632!@$%"));
    // Persian letters and "!@$%" are not among the refused separators, so this sign-in builds.
    EXPECT_FALSE(persian->Error());
}

// Every direction and format control, in a free text the command escapes and
// in a value it sends as typed: the escape would keep it, and the value would
// show in another order than it is sent, so neither request is made.
TEST_F(RequestFactoryTest, DirectionControlsAreRefusedInEscapedAndUnescapedValues) {
    // Twelve direction and format controls. U+200C, the zero-width non-joiner, is not among them
    // and is allowed below.
    const char* const controls[] = {"\u061c", "\u200e", "\u200f", "\u202a", "\u202b", "\u202c",
                                    "\u202d", "\u202e", "\u2066", "\u2067", "\u2068", "\u2069"};
    const kv::Decimal amount(150000);
    struct Field {
        const char* what;
        std::function<EXRequestPtr(const std::string& value)> build;
    };
    // Four fields are escaped by their command and two are sent as typed. A control must be
    // refused in both kinds.
    const Field fields[] = {
        {"ACH name (escaped)",
         [&](auto& v) { return EXRequestFactory::buildTransferACHRequestWithDeposit("0201-1", "IR12", v, amount); }},
        {"RTGS first name (escaped)",
         [&](auto& v) {
             return EXRequestFactory::buildTransferRTGRequestWithDeposit("0201-1", "IR12", v, "Ahmadi", "null", amount);
         }},
        {"RTGS last name (escaped)",
         [&](auto& v) {
             return EXRequestFactory::buildTransferRTGRequestWithDeposit("0201-1", "IR12", "Sara", v, "null", amount);
         }},
        {"branch keyword (escaped)", [](auto& v) { return EXRequestFactory::buildBranchInfoRequestForKeyword(v); }},
        {"ACH IBAN (unescaped)",
         [&](auto& v) { return EXRequestFactory::buildTransferACHRequestWithDeposit("0201-1", v, "Ali", amount); }},
        {"deposit number (unescaped)", [](auto& v) { return EXRequestFactory::buildInfoRequestForDeposit(v); }},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.what);
        // A Persian name with its zero-width non-joiner, and a space, goes.
        auto plain = field.build("\u0639\u0644\u06cc\u200c\u0631\u0636\u0627");
        EXPECT_FALSE(plain->Error());
        EXPECT_NE(plain->Data(), "");
        for (const char* control : controls) {
            // Traces each control by its first UTF-16 unit as a number.
            SCOPED_TRACE(static_cast<int>(kv::text::toUtf16(control).at(0)));
            // Each control is tried inside a value and at its start.
            for (const std::string& value : {std::string("Ali") + control + "Reza", std::string(control) + "12"}) {
                auto request = field.build(value);
                ASSERT_TRUE(request->Error());
                EXPECT_EQ(request->Error()->name(), "InvalidRequestParameter");
                EXPECT_EQ(request->Data(), "");
            }
        }
    }
}

}  // namespace
