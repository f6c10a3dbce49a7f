/*
 * Tests sim::Dispatcher attached to an HttpEndpoint on loopback, talking to it as a client would
 * with the test-only key pair. A sign-in posts "LogOn", the client public key, a space and the
 * encrypted command. Later commands post a session id, a space and the encrypted text. Answers are
 * decrypted and decoded into DOBase objects, while plain-text answers such as the expiry text are
 * compared raw. Beyond sign-in and sessions, the tests cover replaced answer builders and their
 * arity, scripted faults and their order, the record of received commands, and BankData loading.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>

#include "j2c/DOGeneral.h"
#include "j2c/DOLogin.h"
#include "j2c/INSerializer.h"
#include "platform/foundation/PropertyList.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"
#include "tests/core/exchange/KnownKeys.h"

namespace {

// Drives the bank desk over loopback with the test-only keys, as a client would.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dispatcher is attached before start so the very first request already reaches it.
        // start answers the port it bound, which must be positive.
        dispatcher_.attach(endpoint_);
        ASSERT_GT(endpoint_.start(), 0);
    }
    void TearDown() override { endpoint_.stop(); }

    // Each request uses a fresh client. The five-second read timeout bounds the tests whose faults
    // delay or drop the answer.
    httplib::Result post(const std::string& body) {
        httplib::Client client("127.0.0.1", endpoint_.port());
        client.set_read_timeout(5, 0);
        return client.Post("/", body, "application/x-www-form-urlencoded");
    }
    httplib::Result signIn(const std::string& user, const std::string& password) {
        return post("LogOn" + crypto_->ClientPublicKey() + " " +
                    crypto_->asStringEncryptString("0 0 login " + user + " " + password + " US"));
    }
    httplib::Result command(const std::string& sessionId, const std::string& text) {
        return post(sessionId + " " + crypto_->asStringEncryptString(text));
    }
    std::shared_ptr<DOBase> decode(const httplib::Result& result) {
        // A failed transport or any status other than 200 yields nullptr, so a refused or dropped
        // answer fails the callers' ASSERT_TRUE instead of being decoded.
        if (!result || result->status != 200) return nullptr;
        return INSerializer::decodeAnswer(crypto_->asDataDecryptString(result->body));
    }
    // Signs the demo customer in and answers the session id.
    std::string open() {
        auto login = DOBase::cast<DOLogin>(decode(signIn("demo", "demo1234")));
        // Empty when the sign-in failed or carried no session id; callers assert that it is not
        // empty.
        return login && login->getSessionId() ? *login->getSessionId() : std::string();
    }

    // Members are built in declaration order, so the dispatcher, loaded with the demo data file,
    // exists before the endpoint it is attached to in SetUp.
    sim::Dispatcher dispatcher_{sim::BankData::loadFile(sim::BankData::defaultFile())};
    // The endpoint's server scalar and the client cryptographer come from the same known-key set
    // used throughout these tests.
    sim::HttpEndpoint endpoint_{knownkeys::serverScalar()};
    std::shared_ptr<IOCryptographer> crypto_ = knownkeys::clientCryptographer();
};

TEST_F(DispatcherTest, TheDemoCustomerSignsInAndGetsASessionAndThePreviousSignIn) {
    auto first = DOBase::cast<DOLogin>(decode(signIn("demo", "demo1234")));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->succeeded());
    ASSERT_TRUE(first->getSessionId());
    EXPECT_EQ(first->getSessionId()->size(), 32u);
    // The id is 32 characters, all uppercase hexadecimal digits.
    EXPECT_EQ(first->getSessionId()->find_first_not_of("0123456789ABCDEF"), std::string::npos);
    ASSERT_TRUE(first->getLastLoginTime());
    // 2024-03-19T08:30:00Z, from the demo data file.
    EXPECT_EQ(first->getLastLoginTime()->timeIntervalSince1970(), 1710837000.0);

    // The session works, and the next sign-in reports the first one.
    auto ok = DOBase::cast<DOGeneral>(decode(command(*first->getSessionId(), "0 0 acc L=Language")));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->succeeded());
    auto second = DOBase::cast<DOLogin>(decode(signIn("demo", "demo1234")));
    ASSERT_TRUE(second && second->getLastLoginTime());
    // The time is later than the data file's, because the first sign-in moved the customer's last
    // login forward.
    EXPECT_GT(second->getLastLoginTime()->timeIntervalSince1970(), 1710837000.0);
    EXPECT_NE(*second->getSessionId(), *first->getSessionId());
    // The second sign-in opens a new session without closing the first, and lastSessionId follows
    // the newest one.
    EXPECT_EQ(dispatcher_.sessions().size(), 2u);
    EXPECT_EQ(dispatcher_.lastSessionId(), *second->getSessionId());
}

TEST_F(DispatcherTest, BadSignInsAnswerAnErrorCodeAndOpenNoSession) {
    struct Case {
        std::string body;
        std::string code;
    };
    // A wrong password and an unknown user are credential failures. A missing last word, a
    // password split into two words, or a word other than login are malformed commands. Each case
    // is sent on the sign-in route.
    const Case cases[] = {
        {"0 0 login demo wrong US", sim::Dispatcher::kInvalidCredentials},
        {"0 0 login nobody demo1234 US", sim::Dispatcher::kInvalidCredentials},
        {"0 0 login demo demo1234", sim::Dispatcher::kBadCommand},
        {"0 0 login demo demo 1234 US", sim::Dispatcher::kBadCommand},
        {"0 0 acc L=Language", sim::Dispatcher::kBadCommand},
    };
    for (auto& c : cases) {
        auto answer = DOBase::cast<DOGeneral>(
            decode(post("LogOn" + crypto_->ClientPublicKey() + " " + crypto_->asStringEncryptString(c.body))));
        ASSERT_TRUE(answer) << c.code;
        EXPECT_FALSE(answer->succeeded());
        EXPECT_EQ(answer->getErrorCode().value_or(""), c.code);
        // A refused sign-in answers a plain DOGeneral, never a DOLogin.
        EXPECT_EQ(std::dynamic_pointer_cast<DOLogin>(answer), nullptr);
    }
    EXPECT_TRUE(dispatcher_.sessions().empty());
}

TEST_F(DispatcherTest, EveryClientCommandWordHasAnAnswerAndUnknownWordsAnError) {
    const std::string id = open();
    ASSERT_FALSE(id.empty());
    const std::vector<std::string> words = dispatcher_.words();
    EXPECT_EQ(words.size(), 43u);  // 42 command words and the sign-in
    for (auto& word : words) {
        if (word == "login") continue;
        // Uses sequence 1 and one argument "x". Each builder may refuse that argument, but the
        // dispatcher must route every listed word.
        auto answer = DOBase::cast<DOGeneral>(decode(command(id, "1 0 " + word + " x L=Language")));
        ASSERT_TRUE(answer) << word;
        // The bank's own answers refuse the bad argument, but none is unknown.
        EXPECT_NE(answer->getErrorCode().value_or(""), sim::Dispatcher::kUnknownCommand) << word;
    }
    // Words are matched case-sensitively. login is only a sign-in word, so when it is sent over a
    // session it is unknown.
    for (std::string unknown : {"nosuch", "ACC", "login"}) {
        auto answer = DOBase::cast<DOGeneral>(decode(command(id, "2 0 " + unknown + " L=Language")));
        ASSERT_TRUE(answer) << unknown;
        EXPECT_FALSE(answer->succeeded());
        EXPECT_EQ(answer->getErrorCode().value_or(""), sim::Dispatcher::kUnknownCommand) << unknown;
    }
}

TEST_F(DispatcherTest, AnAnswerBuilderSeesTheArgumentsAndTheCustomer) {
    std::vector<std::string> seenArgs;
    std::string seenUser;
    // Replaces the answer for bo. The builder records what it was given and answers an error so
    // that the code can be checked.
    dispatcher_.setAnswer("bo", [&](sim::CommandContext& c) {
        seenArgs = c.args;
        seenUser = c.customer ? c.customer->username : "";
        return sim::Dispatcher::errorAnswer("deposit_notFound");
    });
    const std::string id = open();
    auto answer = DOBase::cast<DOGeneral>(decode(command(id, "7 0 bo 1-2-3 L=Language")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->getErrorCode().value_or(""), "deposit_notFound");
    // The arguments are the words after the command word, including the closing L=Language.
    EXPECT_EQ(seenArgs, (std::vector<std::string>{"1-2-3", "L=Language"}));
    EXPECT_EQ(seenUser, "demo");
}

TEST_F(DispatcherTest, AWordsBuilderRunsOnlyForTheArgumentCountItWasRegisteredWith) {
    int calls = 0;
    // bo takes one or two arguments and pl two or more. A command outside its range is refused
    // with kBadCommand, and its builder is not called.
    dispatcher_.setAnswer("bo", sim::Arity::between(1, 2), [&](sim::CommandContext&) {
        ++calls;
        return sim::Dispatcher::successAnswer();
    });
    dispatcher_.setAnswer("pl", sim::Arity::atLeast(2), [&](sim::CommandContext&) {
        ++calls;
        return sim::Dispatcher::successAnswer();
    });
    const std::string id = open();
    struct Case {
        std::string command;
        bool admitted;
    };
    // The closing "L=..." word is not counted.
    const Case cases[] = {
        {"bo", false},
        {"bo L=Language", false},
        {"bo a", true},
        {"bo a L=Language", true},
        {"bo a b L=Language", true},
        {"bo a b c", false},
        {"bo a b c L=Language", false},
        {"pl a L=Language", false},
        {"pl a b", true},
        {"pl a b c d e L=Language", true},
    };
    // Each command gets its own rising sequence number, 1 through 10.
    int sequence = 1;
    for (const Case& c : cases) {
        const int before = calls;
        auto answer = DOBase::cast<DOGeneral>(decode(command(id, std::to_string(sequence++) + " 0 " + c.command)));
        ASSERT_TRUE(answer) << c.command;
        EXPECT_EQ(answer->succeeded(), c.admitted) << c.command;
        // calls must rise by exactly one for an admitted command and stay put for a refused one.
        EXPECT_EQ(calls - before, c.admitted ? 1 : 0) << c.command;
        EXPECT_EQ(answer->getErrorCode().value_or(""), c.admitted ? "" : sim::Dispatcher::kBadCommand) << c.command;
    }
}

TEST_F(DispatcherTest, AnExpiredSessionAnswersTheExpiryTextAndOthersGoOn) {
    const std::string a = open();
    const std::string b = open();
    dispatcher_.expireSession(a);
    // The expiry answer is plain text, not encrypted, so the raw body is compared instead of
    // decoding it.
    auto expired = command(a, "0 0 acc L=Language");
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->body, "error=sessionExpire");
    // Expiring a leaves b working.
    EXPECT_TRUE(decode(command(b, "0 0 acc L=Language")));
    dispatcher_.expireAllSessions();
    EXPECT_EQ(command(b, "0 0 acc L=Language")->body, "error=sessionExpire");
    // A session the bank never opened is expired as well.
    EXPECT_EQ(command("NOSUCH", "0 0 acc L=Language")->body, "error=sessionExpire");
}

TEST_F(DispatcherTest, ScriptedFaultsHitTheirWordForTheirCountInOrder) {
    const std::string id = open();
    // Faults queue in this order. The first is tied to the word li and lasts two commands; the
    // others match any word and last one command each.
    dispatcher_.scriptFault(sim::Fault::serverError("general_expireSession", "li").forTimes(2));
    dispatcher_.scriptFault(sim::Fault::httpStatus(503, "busy"));
    dispatcher_.scriptFault(sim::Fault::malformed("not base64 at all"));
    dispatcher_.scriptFault(sim::Fault::wrongClass("DOLogin"));
    dispatcher_.scriptFault(sim::Fault::expired());
    dispatcher_.scriptFault(sim::Fault::dropConnection());

    // "acc" skips the fault meant for "li" and takes the first one for any word.
    auto busy = command(id, "0 0 acc L=Language");
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 503);
    EXPECT_EQ(busy->body, "busy");
    // With the 503 used, the li fault now heads the queue and answers the next two li commands
    // before the following fault applies.
    for (int i = 0; i < 2; ++i) {
        auto error = DOBase::cast<DOGeneral>(decode(command(id, "0 0 li L=Language")));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->getErrorCode().value_or(""), "general_expireSession");
    }
    auto malformed = command(id, "0 0 li L=Language");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->body, "not base64 at all");
    auto wrong = decode(command(id, "0 0 li L=Language"));
    // The wrongClass fault answers a successful DOLogin where a DOGeneral was due.
    ASSERT_TRUE(DOBase::cast<DOLogin>(wrong));
    EXPECT_TRUE(DOBase::cast<DOLogin>(wrong)->succeeded());
    EXPECT_EQ(command(id, "0 0 li L=Language")->body, "error=sessionExpire");
    EXPECT_FALSE(command(id, "0 0 li L=Language"));  // the connection dropped mid-answer
    // Faults used up: answers are normal again.
    auto normal = DOBase::cast<DOGeneral>(decode(command(id, "0 0 li L=Language")));
    ASSERT_TRUE(normal);
    EXPECT_TRUE(normal->succeeded());
}

TEST_F(DispatcherTest, ADelayHoldsTheAnswerBack) {
    const std::string id = open();
    // Holds the next acc answer back by 0.2 seconds, which is checked below as at least 200 ms.
    dispatcher_.scriptFault(sim::Fault::delay(0.2, "acc"));
    auto start = std::chrono::steady_clock::now();
    auto answer = DOBase::cast<DOGeneral>(decode(command(id, "0 0 acc L=Language")));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->succeeded());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

TEST_F(DispatcherTest, AFaultAfterTheBankActsLosesTheAnswerTheBankBuilt) {
    const std::string id = open();
    int acted = 0;
    // Counts how many times the bank actually ran pay.
    dispatcher_.setAnswer("pay", [&](sim::CommandContext&) {
        ++acted;
        return sim::Dispatcher::successAnswer();
    });
    struct Case {
        const char* what;
        sim::Fault fault;
        int status;  // 0: the connection dropped
        bool answered;
    };
    // Only the first fault applies before the builder runs, so it alone leaves acted unchanged.
    // The others let the bank act and then drop, close, replace or delay its answer.
    const Case cases[] = {
        {"before acting", sim::Fault::dropConnection("pay"), 0, false},
        {"dropped", sim::Fault::dropConnection("pay").afterTheBankActs(), 0, false},
        {"closed unanswered", sim::Fault::closeUnanswered("pay").afterTheBankActs(), 0, false},
        {"error status", sim::Fault::httpStatus(502, "gateway", "pay").afterTheBankActs(), 502, false},
        {"late", sim::Fault::delay(0.05, "pay").afterTheBankActs(), 200, true},
    };
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dispatcher_.scriptFault(c.fault);
        auto result = command(id, "0 0 pay L=Language");
        // expected rises only for faults applied after acting: it stays 0 for the first case and
        // reaches 4 after the last.
        if (c.fault.afterActing) ++expected;
        EXPECT_EQ(acted, expected);
        if (c.status == 0) {
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        auto answer = DOBase::cast<DOGeneral>(decode(result));
        // decode gives nullptr for the 502, so only the late case counts as answered.
        EXPECT_EQ(answer && answer->succeeded(), c.answered);
    }
}

TEST_F(DispatcherTest, TheSignInCanBeFaultedToo) {
    // A fault can name login. The sign-in is answered with the expiry text and opens no session,
    // and the fault is used up, so the next sign-in succeeds.
    dispatcher_.scriptFault(sim::Fault::expired("login"));
    auto expired = signIn("demo", "demo1234");
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->body, "error=sessionExpire");
    EXPECT_TRUE(dispatcher_.sessions().empty());
    EXPECT_FALSE(open().empty());
}

TEST_F(DispatcherTest, EveryDecryptedCommandIsRecorded) {
    const std::string id = open();
    // The answer is not needed; only the record matters here.
    command(id, "4 0 cb 97531 9997998234567890 123 0312 L=Language");
    auto record = dispatcher_.received();
    // The record has two entries, oldest first: the sign-in made by open() and this command.
    ASSERT_EQ(record.size(), 2u);
    EXPECT_TRUE(record[0].isSignIn);
    EXPECT_EQ(record[0].command, "0 0 login demo demo1234 US");
    EXPECT_EQ(record[0].word(), "login");
    EXPECT_FALSE(record[1].isSignIn);
    EXPECT_EQ(record[1].sessionId, id);
    EXPECT_EQ(record[1].word(), "cb");
    // words[3] is the first argument, after the sequence, the second number and cb.
    EXPECT_EQ(record[1].words[3], "97531");
    dispatcher_.clearReceived();
    EXPECT_TRUE(dispatcher_.received().empty());
}

TEST(BankDataTest, LoadsTheDemoFileAndRefusesBrokenData) {
    auto demo = sim::BankData::loadFile(sim::BankData::defaultFile());
    ASSERT_NE(demo.customerNamed("demo"), nullptr);
    EXPECT_EQ(demo.customerNamed("demo")->password, "demo1234");
    // Names are case-sensitive, so Demo is not found.
    EXPECT_EQ(demo.customerNamed("Demo"), nullptr);
    // Keys beyond the username and password stay in the customer's record.
    EXPECT_TRUE(demo.customerNamed("demo")->record.count("NameEnglish"));

    // Wraps one customer dictionary in a Customers array.
    auto customer = [](kv::Dictionary d) { return kv::Value(kv::Dictionary{{"Customers", kv::Array{kv::Value(d)}}}); };
    // Each value breaks one rule: not a dictionary, no Customers, Customers not an array, no
    // Username, no Password, a LastLogin given as text, and two customers with the same username.
    const kv::Value broken[] = {
        kv::Value("text"),
        kv::Value(kv::Dictionary{}),
        kv::Value(kv::Dictionary{{"Customers", kv::Value("x")}}),
        customer({{"Password", kv::Value("p")}}),
        customer({{"Username", kv::Value("u")}}),
        customer({{"Username", kv::Value("u")}, {"Password", kv::Value("p")}, {"LastLogin", kv::Value("x")}}),
        kv::Value(
            kv::Dictionary{{"Customers", kv::Array{kv::Value(kv::Dictionary{{"Username", "u"}, {"Password", "p"}}),
                                                   kv::Value(kv::Dictionary{{"Username", "u"}, {"Password", "q"}})}}}),
    };
    for (auto& value : broken) {
        try {
            sim::BankData::fromValue(value);
            // Reached only when fromValue returned instead of throwing.
            ADD_FAILURE() << "accepted " << value.toString();
        } catch (const kv::Exception& e) {
            EXPECT_EQ(e.name(), "BankDataLoad");
        }
    }
    // A missing file also throws kv::Exception; its name is not checked here.
    EXPECT_THROW(sim::BankData::loadFile("/nonexistent/bank.plist"), kv::Exception);
}

}  // namespace
