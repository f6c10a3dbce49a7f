/*
 * Tests HttpEndpoint on its own, behind a stub handler that answers three fixed bytes and binds
 * session S1 to any sign-in. Requests are posted over loopback with the test-only client keys. The
 * endpoint decrypts each body, records it and passes it to the handler, and the client decrypts
 * the handler's bytes again. The cases cover the two body forms, the splitting of commands into
 * words, expiry of unknown sessions, refusal of broken bodies, and stopping and restarting.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "sim/server/HttpEndpoint.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"
#include "tests/core/exchange/KnownKeys.h"

namespace {

class HttpEndpointTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(endpoint_.start(), 0);
        endpoint_.setHandler([](const sim::ExchangeRequest& request) {
            auto reply = sim::ExchangeReply::answer(kv::Bytes{0x00, 0x01, 0x02});
            // Binding S1 on sign-in is what lets later bodies starting with "S1 " reach the
            // handler; any other session id gets the expiry text.
            if (request.isSignIn) reply.bindSessionId = "S1";
            return reply;
        });
    }

    httplib::Result post(const std::string& body) {
        httplib::Client client("127.0.0.1", endpoint_.port());
        return client.Post("/", body, "application/x-www-form-urlencoded");
    }

    std::string bodyFor(const std::string& prefix, const std::string& command) {
        return prefix + crypto_->asStringEncryptString(command);
    }

    sim::HttpEndpoint endpoint_{knownkeys::serverScalar()};
    std::shared_ptr<IOCryptographer> crypto_ = knownkeys::clientCryptographer();
};

TEST_F(HttpEndpointTest, KnownSignInAndOrdinaryBodiesDecryptAndAnswersDecryptOnTheClient) {
    // A fixed sign-in body made with the known client key; its key and command are checked against
    // the record below.
    auto signIn =
        post("LogOnAgIX5hfwtkQ5KCePlpmeaaI6TywVK99tbN9m5bgCgtTt bY/qdhn6Vsnki42m7LalIqsaZZKd8RzDsRQ457Ud0GQ=");
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->status, 200);
    EXPECT_EQ(crypto_->asDataDecryptString(signIn->body), (kv::Bytes{0x00, 0x01, 0x02}));

    // "+" in the Base64 text must survive: the body is never form-decoded.
    auto ordinary = post("S1 ZJILpUYuZfjYXXJ6HxJrtde2NF9h7bRX6WcMN+HWMws=");
    ASSERT_TRUE(ordinary);
    EXPECT_EQ(ordinary->status, 200);

    auto seen = endpoint_.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isSignIn);
    EXPECT_EQ(seen[0].clientPublicKey, knownkeys::kClientPublicKey);
    EXPECT_EQ(seen[0].command, "0 0 login u p US");
    EXPECT_FALSE(seen[1].isSignIn);
    EXPECT_EQ(seen[1].sessionId, "S1");
    EXPECT_TRUE(seen[1].decrypted);
    EXPECT_EQ(seen[1].command, "0 0 acc L=Language");
    EXPECT_EQ(seen[1].words, (std::vector<std::string>{"0", "0", "acc", "L=Language"}));
}

TEST_F(HttpEndpointTest, CommandsSplitOnSingleSpacesKeepingEmptyWords) {
    // Signs in first so that S1 is bound before the cases use it.
    ASSERT_TRUE(post(bodyFor("LogOn" + crypto_->ClientPublicKey() + " ", "0 0 login u p US ")));
    struct Case {
        std::string plain, command;
        std::vector<std::string> words;
    } cases[] = {
        {"5 0 LP 10 L1  L=Language", "5 0 LP 10 L1  L=Language", {"5", "0", "LP", "10", "L1", "", "L=Language"}},
        {std::string(16, 'a') + " ", std::string(16, 'a'), {std::string(16, 'a')}},  // the padding space goes
        {std::string(16, 'a') + "  ", std::string(16, 'a') + "  ", {std::string(16, 'a'), "", ""}},
    };
    for (auto& c : cases) {
        // Cleared each time so that requests() holds only this case's post.
        endpoint_.clearRequests();
        ASSERT_TRUE(post(bodyFor("S1 ", c.plain)));
        auto seen = endpoint_.requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].command, c.command);
        EXPECT_EQ(seen[0].words, c.words);
    }
}

TEST_F(HttpEndpointTest, UnknownSessionsExpireAndBrokenBodiesAreRefused) {
    // S9 was never bound, so the answer is the expiry text with status 200, not a refusal.
    auto unknown = post(bodyFor("S9 ", "0 0 acc L=Language"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 200);
    EXPECT_EQ(unknown->body, "error=sessionExpire");

    ASSERT_TRUE(post(bodyFor("LogOn" + crypto_->ClientPublicKey() + " ", "0 0 login u p US ")));
    const std::string notAPoint = "Av//////////////////////////////////////////";  // x beyond the field
    // Each body is broken in its own way: empty, a bare LogOn, a key without the space and
    // command, a key that is not a curve point, text that is not Base64, Base64 the endpoint
    // cannot use as a command, and an empty session id before the space. Every one gets 400 and an
    // empty body.
    for (const std::string& body :
         {std::string(""), std::string("LogOn"), "LogOn" + std::string(crypto_->ClientPublicKey()) + "x",
          "LogOn" + notAPoint + " " + crypto_->asStringEncryptString("x"), std::string("S1 not*base64"),
          std::string("S1 QUJDRA=="), std::string(" leading")}) {
        auto result = post(body);
        ASSERT_TRUE(result) << body;
        EXPECT_EQ(result->status, 400) << body;
        EXPECT_EQ(result->body, "") << body;
    }
}

TEST_F(HttpEndpointTest, StopsCleanlyWithoutHavingServedAndRestarts) {
    // A separate endpoint that never serves a request, so stop is tested on an idle server.
    sim::HttpEndpoint idle(knownkeys::serverScalar());
    int port = idle.start();
    ASSERT_GT(port, 0);
    EXPECT_EQ(idle.url(), "http://127.0.0.1:" + std::to_string(port) + "/");
    idle.stop();
    // Starting again after stop binds a port again.
    EXPECT_GT(idle.start(), 0);
}

}  // namespace
