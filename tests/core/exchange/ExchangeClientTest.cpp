/*
 * Tests EXExchangeClient end to end against the sim::HttpEndpoint simulator and against small
 * loopback peers built on raw sockets. RawServer records bytes exactly as sent, SilentPort never
 * answers, and refusedPort has no listener. Each test sets handlers on endpoint_, then drives the
 * client through the fixture's exchange() helper. That helper calls handleAsync and spins the run
 * loop until the RecordingHandler holds an outcome. The test then checks what the server saw and
 * what the handler received. TearDown restores the static timeout, cryptographer and session id
 * provider, because several tests change them and they would otherwise carry into later tests.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>

#include "j2c/DOLogin.h"
#include "j2c/INSerializer.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/RunLoop.h"
#include "sim/server/HttpEndpoint.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"
#include "tests/support/TestSupport.h"

namespace {

// Keeps every callback's arguments so tests can inspect them; outcomes() adds both kinds, which
// lets exchange() wait for either one and then expect exactly one.
struct RecordingHandler : EXExchangeClientEventHandler {
    std::vector<std::shared_ptr<EXExchangeCompletedEventArgs>> completed;
    std::vector<std::shared_ptr<EXExchangeExceptionEventArgs>> failed;
    void onExchangeCompleted(const std::shared_ptr<EXExchangeCompletedEventArgs>& args) override {
        completed.push_back(args);
    }
    void onExchangeException(const std::shared_ptr<EXExchangeExceptionEventArgs>& args) override {
        failed.push_back(args);
    }
    size_t outcomes() const { return completed.size() + failed.size(); }
};

// A socket bound to an ephemeral loopback port (listening when asked); the
// port comes back in `port`.
int loopbackSocket(bool listening, int* port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zero-initialized port (0) makes bind pick an ephemeral port, which getsockname then
    // reads back into `port`.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // With a backlog, the kernel completes incoming connections even if nobody ever calls accept.
    if (listening) listen(fd, 4);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

// A loopback port that takes connections into its backlog but never answers.
class SilentPort {
public:
    // The socket listens but is never accepted from, so a client connects and then waits until its
    // own timeout fires.
    SilentPort() { fd_ = loopbackSocket(true, &port_); }
    ~SilentPort() { close(fd_); }
    int port() const { return port_; }

private:
    int fd_;
    int port_;
};

// A loopback port with nobody listening.
int refusedPort() {
    int port = 0;
    // The bound socket is closed without listening, which frees the port so a connection to it is
    // refused.
    close(loopbackSocket(false, &port));
    return port;
}

// A loopback server that takes one request, keeps its bytes exactly as they
// came (header lines in the order sent) and answers "ok".
class RawServer {
public:
    RawServer() {
        fd_ = loopbackSocket(true, &port_);
        // serveOne fills request_ on its own thread without a lock, so headerNames() may only read
        // it once the exchange has finished.
        thread_ = std::thread([this] { serveOne(); });
    }
    ~RawServer() {
        // The shutdown makes an accept that is still blocked (when no client ever came) return
        // with an error, so the join below can finish.
        shutdown(fd_, SHUT_RDWR);
        thread_.join();
        close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // The header names in the order they arrived; call after the exchange.
    std::vector<std::string> headerNames() const {
        std::vector<std::string> names;
        // Scanning starts at the first CRLF, which skips the request line, and stops at the blank
        // line. For example, "POST / HTTP/1.1\r\nA: 1\r\nB: 2\r\n\r\n" yields {"A", "B"}: after
        // "B: 2" the next CRLF found is at `end` itself, which ends the loop.
        size_t end = request_.find("\r\n\r\n");
        size_t at = request_.find("\r\n");
        while (at != std::string::npos && at < end) {
            size_t next = request_.find("\r\n", at + 2);
            std::string line = request_.substr(at + 2, next - at - 2);
            // The name is everything before the first colon; a line without one is kept whole.
            names.push_back(line.substr(0, line.find(':')));
            at = next;
        }
        return names;
    }

private:
    void serveOne() {
        // If accept fails (for example after the destructor's shutdown), the thread just returns.
        int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        // Read the head, then as many body bytes as Content-Length says.
        while (true) {
            size_t end = request_.find("\r\n\r\n");
            if (end != std::string::npos) {
                // The header is matched only with this exact spelling and one space, and only if
                // it appears before the blank line; 18 is the length of "\r\nContent-Length: ",
                // and stoul stops at the CRLF after the digits.
                size_t lengthAt = request_.find("\r\nContent-Length: ");
                size_t length = lengthAt < end ? std::stoul(request_.substr(lengthAt + 18)) : 0;
                // The loop stops once the head, its 4-byte terminator and the declared body are
                // all in. For example, a blank line at offset 100 with length 12 needs 116 bytes.
                if (request_.size() >= end + 4 + length) break;
            }
            ssize_t got = recv(client, buffer, sizeof buffer, 0);
            // A closed peer or a receive error ends reading with whatever has arrived.
            if (got <= 0) break;
            request_.append(buffer, static_cast<size_t>(got));
        }
        // A fixed length of 2 plus Connection: close lets the client end the answer with the body
        // "ok".
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        // MSG_NOSIGNAL keeps a client that has already gone from raising SIGPIPE in the test
        // process.
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(client);
    }

    int fd_;
    int port_;
    std::thread thread_;
    std::string request_;
};

class ExchangeClientTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The endpoint must start with a positive result before any test posts to it.
        ASSERT_GT(endpoint_.start(), 0);
        handler_ = std::make_shared<RecordingHandler>();
    }
    void TearDown() override {
        endpoint_.stop();
        // Tests lower the static timeout; it is set back to 30.0 here so later tests run with a
        // long limit again.
        EXExchangeClient::setTimeoutInterval(30.0);
        IOCryptographer::setCurrent(nullptr);
        EXRequestFactory::setSessionIdProvider(nullptr);
        AppTest::TearDown();
    }

    // `path` must start with '/'. That first character is dropped and the rest is appended to
    // endpoint_.url(), so at("/raw") gives url() followed by "raw".
    std::string at(const std::string& path) const { return endpoint_.url() + path.substr(1); }

    // Posts `body` to `url` and runs the loop until the client reports.
    void exchange(const std::string& url, const std::string& body = "S1 body") {
        // Plain requests carry the verb "test"; the failure cases below expect this default body
        // "S1 body" back on the failed request.
        exchange(url, EXRequest::initWithDataAndVerb(body, "test"));
    }
    void exchange(const std::string& url, const EXRequestPtr& request) {
        auto client = EXExchangeClient::initWithUrl(url, handler_);
        client->handleAsync(request);
        // handleAsync returns before any outcome, so the client must still be running here.
        EXPECT_TRUE(client->isRunning());
        // A failed ASSERT here returns only from this helper, so the calling test goes on and its
        // own size checks then fail.
        ASSERT_TRUE(kv::RunLoop::Current().runUntil([&] { return handler_->outcomes() > 0; }, 20));
        EXPECT_FALSE(client->isRunning());
        // Each exchange must report exactly once; callers that reuse handler_ clear it or make a
        // new one first.
        EXPECT_EQ(handler_->outcomes(), 1u);
    }

    sim::HttpEndpoint endpoint_;
    std::shared_ptr<RecordingHandler> handler_;
};

TEST_F(ExchangeClientTest, SignInRoundTripsThroughTheSimulatorWithExactlyTheProtocolHeaders) {
    sim::ExchangeRequest seen;
    // The handler copies each request into `seen`, so after a second exchange `seen` holds the
    // later request.
    endpoint_.setHandler([&](const sim::ExchangeRequest& request) {
        seen = request;
        DOLogin login;
        login.setSuccess(true);
        login.setFail(false);
        login.setConfirm(false);
        login.setSessionId(kv::Value("S1"));
        login.setLastLoginTime(kv::Date(1999));
        auto reply = sim::ExchangeReply::answer(login);
        reply.bindSessionId = "S1";
        return reply;
    });
    auto request = EXRequestFactory::buildSignInRequestForAuthenticationInfo(OMAuthenticationInfo("u", "p"));
    ASSERT_FALSE(request->Error());
    // The built request is posted directly, so the completed event must hand back that same
    // pointer.
    exchange(endpoint_.url(), request);

    ASSERT_EQ(handler_->completed.size(), 1u);
    EXPECT_EQ(handler_->completed[0]->Request(), request);
    EXPECT_TRUE(seen.isSignIn);
    EXPECT_TRUE(seen.decrypted);
    EXPECT_EQ(seen.command, "0 0 login u p US");
    // The words are the command split on spaces.
    EXPECT_EQ(seen.words, (std::vector<std::string>{"0", "0", "login", "u", "p", "US"}));
    // The body reaches the server byte for byte.
    EXPECT_EQ(seen.rawBody, request->Data());

    const std::string length = std::to_string(request->Data().size());
    EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded");
    // Both "length" and "Content-Length" carry the byte count of the body, and Content-Length must
    // not be sent twice.
    EXPECT_EQ(seen.header("length"), length);
    EXPECT_EQ(seen.header("Content-Length"), length);
    EXPECT_EQ(seen.headerCount("Content-Length"), 1u);
    EXPECT_EQ(seen.header("vemra.mobile.os"), "iOS");
    EXPECT_EQ(seen.header("vemra.mobile.app.version"), kv::Bundle::infoValue("CFBundleShortVersionString"));
    EXPECT_EQ(seen.header("vemra.mobile.app.bank"), kv::Bundle::infoValue("CFBundleName"));
    // This guards the comparison above from passing with two empty strings.
    EXPECT_FALSE(seen.header("vemra.mobile.app.version").empty());
    std::set<std::string> names;
    for (auto& [name, value] : seen.headers) names.insert(name);
    // Comparing as a set rules out extra headers but ignores order;
    // HeadersGoOutInTheProtocolsOrder checks the order.
    EXPECT_EQ(names, (std::set<std::string>{"Host", "Content-Type", "length", "vemra.mobile.os",
                                            "vemra.mobile.app.version", "vemra.mobile.app.bank", "Content-Length"}));

    // The simulator's answer decrypts and decodes on the client.
    auto answer = IOCryptographer::Current()->asDataDecryptString(handler_->completed[0]->Respond()->toString());
    // The cast yields null if the decoded answer is not a DOLogin, which the ASSERT then catches.
    auto decoded = std::dynamic_pointer_cast<DOLogin>(INSerializer::decodeAnswer(answer));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->succeeded());
    EXPECT_EQ(decoded->getSessionId(), "S1");
    EXPECT_EQ(decoded->getLastLoginTime(), kv::Date(1999));

    // Later requests of that session are decrypted with the same key.
    EXRequestFactory::setSessionIdProvider([] { return std::optional<std::string>("S1"); });
    EXCommand command("SequenceId CIF acc L=Language");
    auto ordinary = EXRequestFactory::buildRequestForCommand(command);
    // Only completed is cleared; failed is already empty, so exchange() can again expect a count
    // of one.
    handler_->completed.clear();
    exchange(endpoint_.url(), ordinary);
    EXPECT_EQ(seen.sessionId, "S1");
    EXPECT_TRUE(seen.decrypted);
    EXPECT_EQ(seen.words.size(), 4u);
    // Only the text after the first word is compared, since the first word of the built command is
    // not fixed here.
    EXPECT_EQ(seen.command.substr(seen.command.find(' ')), " 0 acc L=Language");
}

TEST_F(ExchangeClientTest, LengthHeadersCountUtf8Bytes) {
    sim::ExchangeRequest seen;
    endpoint_.setRawHandler("/raw", [&](const sim::ExchangeRequest& request) {
        seen = request;
        return sim::ExchangeReply::raw(200, "ok");
    });
    // The body is 12 bytes: four 2-byte letters (8) plus the 4 ASCII bytes " +/=".
    const std::string body = "\u0633\u0644\u0627\u0645 +/=";  // 4 letters of 2 bytes, then ASCII
    exchange(at("/raw"), body);
    EXPECT_EQ(seen.rawBody, body);  // raw, never form-decoded: "+" survives
    // Both length headers count the 12 bytes, not the 8 characters.
    EXPECT_EQ(seen.header("length"), "12");
    EXPECT_EQ(seen.header("Content-Length"), "12");
}

TEST_F(ExchangeClientTest, HeadersGoOutInTheProtocolsOrder) {
    RawServer server;
    exchange(server.url());
    ASSERT_EQ(handler_->completed.size(), 1u);
    EXPECT_EQ(handler_->completed[0]->Respond()->toString(), "ok");
    auto names = server.headerNames();
    // Host is dropped because the transport places it, so only the client's own header order is
    // compared.
    names.erase(std::remove(names.begin(), names.end(), "Host"), names.end());  // the transport's own
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Type", "length", "vemra.mobile.os", "vemra.mobile.app.version",
                                               "vemra.mobile.app.bank", "Content-Length"}));
}

TEST_F(ExchangeClientTest, TransportOutcomesAreReportedByTheirFailureNames) {
    endpoint_.setRawHandler("/error", [](auto&) { return sim::ExchangeReply::raw(500, "server broke"); });
    endpoint_.setRawHandler("/unavailable", [](auto&) { return sim::ExchangeReply::raw(503, ""); });
    endpoint_.setRawHandler("/empty", [](auto&) { return sim::ExchangeReply::raw(200, ""); });
    endpoint_.setRawHandler("/moved", [](auto&) { return sim::ExchangeReply::redirect(302, "/final"); });
    endpoint_.setRawHandler("/final", [](auto&) { return sim::ExchangeReply::raw(200, "final body"); });
    endpoint_.setRawHandler("/loop", [](auto&) { return sim::ExchangeReply::redirect(302, "/loop"); });
    endpoint_.setRawHandler("/tofile", [](auto&) { return sim::ExchangeReply::redirect(302, "file:///etc/passwd"); });
    endpoint_.setRawHandler("/binary",
                            [](auto&) { return sim::ExchangeReply::raw(200, std::string("\xff\xfe\x00", 3)); });
    SilentPort silent;
    // The short timeout makes the silent-port case fail quickly instead of waiting the default
    // interval.
    EXExchangeClient::setTimeoutInterval(0.3);

    struct Case {
        std::string what, url;
        std::string completedText;           // "" when a failure is expected
        std::string errorName, errorReason;  // a transport failure's reason is the text of this key
        bool answerLost;                     // the request may have reached the server, and no answer came back
    } cases[] = {
        {"error status with a body", at("/error"), "", "ExchangeClientHttpStatus",
         "The server answered with HTTP status 500.", true},
        {"error status without a body", at("/unavailable"), "", "ExchangeClientHttpStatus",
         "The server answered with HTTP status 503.", true},
        {"empty answer", at("/empty"), "", "ExchangeClientNullResponse", "Response data string is null", true},
        {"redirect", at("/moved"), "final body", "", "", false},
        {"refused port", "http://127.0.0.1:" + std::to_string(refusedPort()) + "/", "", "ExchangeClientConnectionFail",
         "URLError.CannotConnect", false},
        {"time-out", "http://127.0.0.1:" + std::to_string(silent.port()) + "/", "", "ExchangeClientAnswerLost",
         "URLError.TimedOut", true},
        {"file address", "file:///etc/passwd", "", "ExchangeClientConnectionFail", "URLError.BadURL", false},
        {"redirect to a file address", at("/tofile"), "", "ExchangeClientConnectionFail", "URLError.BadURL", false},
        {"endless redirects", at("/loop"), "", "ExchangeClientAnswerLost", "URLError.TooManyRedirects", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh handler per case makes each case start at zero outcomes, as exchange() requires.
        handler_ = std::make_shared<RecordingHandler>();
        exchange(c.url);
        if (c.errorName.empty()) {
            ASSERT_EQ(handler_->completed.size(), 1u);
            EXPECT_EQ(handler_->completed[0]->Respond()->toString(), c.completedText);
        } else {
            ASSERT_EQ(handler_->failed.size(), 1u);
            EXPECT_EQ(handler_->failed[0]->Error()->name(), c.errorName);
            auto reason = c.errorReason;
            // A reason starting with "URLError." is a localization key. The expected value becomes
            // its localized text, and the key must have a translation so the check cannot pass on
            // the key itself.
            if (reason.rfind("URLError.", 0) == 0) {
                reason = kv::localizedString(c.errorReason);
                EXPECT_NE(reason, c.errorReason) << "the key has no text";
            }
            EXPECT_EQ(handler_->failed[0]->Error()->reason(), reason);
            EXPECT_EQ(EXExchangeClient::isAnswerLost(handler_->failed[0]->Error()), c.answerLost);
            // Every failure hands back the original request with its body intact.
            EXPECT_EQ(handler_->failed[0]->Request()->Data(), "S1 body");
        }
    }
    // At least one connection failure must have been logged with this prefix.
    EXPECT_TRUE(log_.contains("ERROR: connection failed with error, reason: "));

    // An answer that is not UTF-8 completes without text.
    handler_ = std::make_shared<RecordingHandler>();
    exchange(at("/binary"));
    ASSERT_EQ(handler_->completed.size(), 1u);
    // A body that is not valid UTF-8 still completes, but the respond holds no text.
    EXPECT_FALSE(handler_->completed[0]->Respond()->hasText());
}

TEST_F(ExchangeClientTest, RedirectKeepsOnlyTheFinalResponsesBytes) {
    endpoint_.setRawHandler("/moved", [](auto&) {
        auto reply = sim::ExchangeReply::redirect(302, "/final");
        reply.body = "redirect page";
        return reply;
    });
    endpoint_.setRawHandler("/final", [](auto&) { return sim::ExchangeReply::raw(200, "final"); });
    exchange(at("/moved"));
    ASSERT_EQ(handler_->completed.size(), 1u);
    EXPECT_EQ(handler_->completed[0]->Respond()->toString(), "final");
    // Both the 302 and the final answer are logged as responses, but only the final body is kept.
    EXPECT_EQ(log_.count("INFO: connection received new response"), 2u);
    EXPECT_TRUE(log_.contains("INFO: connection finished loading"));
}

TEST_F(ExchangeClientTest, AnswerLargerThanTheCapFailsTheConnection) {
    // The cap is 16777216 bytes; one byte more fails, and exactly the cap still completes, so the
    // limit is inclusive.
    const size_t cap = 16u * 1024 * 1024;
    endpoint_.setRawHandler("/big", [&](auto&) { return sim::ExchangeReply::raw(200, std::string(cap + 1, 'A')); });
    endpoint_.setRawHandler("/fits", [&](auto&) { return sim::ExchangeReply::raw(200, std::string(cap, 'A')); });
    exchange(at("/big"));
    ASSERT_EQ(handler_->failed.size(), 1u);
    EXPECT_EQ(handler_->failed[0]->Error()->name(), "ExchangeClientAnswerLost");

    handler_ = std::make_shared<RecordingHandler>();
    exchange(at("/fits"));
    ASSERT_EQ(handler_->completed.size(), 1u);
    EXPECT_EQ(handler_->completed[0]->Respond()->toString().size(), cap);
}

TEST_F(ExchangeClientTest, RequestThatFailedToBuildIsReportedAndNeverPosted) {
    auto request = EXRequest::initWithDataAndOpCode("", 1);
    // The request carries a build error before it is posted, so the client must report that error
    // instead of sending anything.
    request->setError(std::make_shared<kv::Exception>("RequestBuildFailure", "No session id before the first sign-in"));
    auto client = EXExchangeClient::initWithUrl(endpoint_.url(), handler_);
    client->handleAsync(request);
    // The failure is reported on a later run-loop turn, not inside handleAsync.
    EXPECT_EQ(handler_->outcomes(), 0u);  // told on a later turn, not inside the call
    ASSERT_TRUE(kv::RunLoop::Current().runUntil([&] { return handler_->outcomes() > 0; }, 5));
    ASSERT_EQ(handler_->failed.size(), 1u);
    EXPECT_EQ(handler_->failed[0]->Error(), request->Error());
    EXPECT_EQ(handler_->failed[0]->Request(), request);
    EXPECT_FALSE(client->isRunning());
    // The endpoint saw nothing, so the errored request never went out.
    EXPECT_TRUE(endpoint_.requests().empty());
}

TEST_F(ExchangeClientTest, RunningAndCancelledClientsRefuseToStartAndCancelledOnesStaySilent) {
    endpoint_.setRawHandler("/ok", [](auto&) { return sim::ExchangeReply::raw(200, "ok"); });
    auto client = EXExchangeClient::initWithUrl(at("/ok"), handler_);
    auto request = EXRequest::initWithDataAndVerb("S1 body", "v");
    client->handleAsync(request);
    try {
        // A second start while the first exchange runs must throw instead of queueing.
        client->handleAsync(request);
        ADD_FAILURE() << "a running client started again";
    } catch (const kv::Exception& e) {
        EXPECT_EQ(e.name(), "InRunningExchangeClient");
        EXPECT_EQ(e.reason(), "ExchangeClient is running and cannot handle new request!");
    }
    client->cancelAsync();
    // rest() while the client is still running leaves it cancelled, and no outcome is reported for
    // the cancelled exchange.
    client->rest();  // still running: stays silent
    ASSERT_TRUE(kv::RunLoop::Current().runUntil([&] { return !client->isRunning(); }, 20));
    // The request reached the server before the cancel took effect, yet the handler is told
    // nothing.
    EXPECT_EQ(endpoint_.requests().size(), 1u);
    EXPECT_EQ(handler_->outcomes(), 0u);
    try {
        client->handleAsync(request);
        ADD_FAILURE() << "a cancelled client started";
    } catch (const kv::Exception& e) {
        EXPECT_EQ(e.name(), "CancelledExchangeClient");
    }
    // Once the client has stopped, rest() re-arms it and a new handleAsync runs normally.
    client->rest();  // not running any more: re-armed
    client->handleAsync(request);
    ASSERT_TRUE(kv::RunLoop::Current().runUntil([&] { return handler_->outcomes() > 0; }, 20));
    EXPECT_EQ(handler_->completed.size(), 1u);
}

TEST_F(ExchangeClientTest, TheClientDoesNotKeepItsHandlerAlive) {
    endpoint_.setRawHandler("/ok", [](auto&) { return sim::ExchangeReply::raw(200, "ok"); });
    // The weak_ptr shows whether anything besides handler_ still owns the handler.
    std::weak_ptr<RecordingHandler> held = handler_;
    auto client = EXExchangeClient::initWithUrl(at("/ok"), handler_);
    client->handleAsync(EXRequest::initWithDataAndVerb("S1 body", "v"));
    handler_.reset();
    // Expiry right after the reset proves the client holds the handler only weakly.
    EXPECT_TRUE(held.expired());
    // The exchange runs to its end and reports to nobody.
    ASSERT_TRUE(kv::RunLoop::Current().runUntil([&] { return !client->isRunning(); }, 20));
    EXPECT_EQ(endpoint_.requests().size(), 1u);
}

TEST_F(ExchangeClientTest, AnAddressThatCannotMakeAConnectionRaises) {
    // An empty address makes handleAsync throw at once; no event reaches the handler.
    auto client = EXExchangeClient::initWithUrl("", handler_);
    try {
        client->handleAsync(EXRequest::initWithDataAndVerb("x", "v"));
        ADD_FAILURE() << "no error";
    } catch (const kv::Exception& e) {
        EXPECT_EQ(e.name(), "ExchangeClientConnectionInit");
        EXPECT_EQ(e.reason(), "Connection is null");
    }
    EXPECT_FALSE(client->isRunning());
}

}  // namespace
