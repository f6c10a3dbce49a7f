#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "j2c/DOLogin.h"
#include "j2c/INSerializer.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"
#include "tests/core/exchange/KnownKeys.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kFormType = "application/x-www-form-urlencoded";

size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A raw client connection; reads give up after `patience`.
class RawConnection {
public:
    RawConnection(int port, std::chrono::milliseconds patience) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        timeval tv{static_cast<time_t>(patience.count() / 1000),
                   static_cast<suseconds_t>(patience.count() % 1000 * 1000)};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawConnection() { close(fd_); }
    bool connected() const { return connected_; }
    bool send(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // What arrives until the text is among it; empty when the patience ran out first.
    std::string readUntil(const std::string& text) {
        std::string all;
        char buffer[4096];
        while (all.find(text) == std::string::npos) {
            ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return "";
            all.append(buffer, static_cast<size_t>(n));
        }
        return all;
    }
    // Everything up to the server's close; empty when the patience ran out first.
    std::string readToClose() {
        std::string all;
        char buffer[4096];
        while (true) {
            ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0) return all.empty() ? "(closed)" : all;
            if (n < 0) return errno == ECONNRESET ? "(closed)" : "";
            all.append(buffer, static_cast<size_t>(n));
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

// A client that sends a request head one byte at a time, each well within the
// read timeout, for as long as the server keeps the connection.
class Trickler {
public:
    explicit Trickler(int port) : connection_(port, 5000ms) {
        thread_ = std::thread([this] {
            bool sent = connection_.send("POST /ping HTTP/1.1\r\nX-Slow: ");
            const auto giveUp = std::chrono::steady_clock::now() + 5s;
            while (sent && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(20ms);
                sent = connection_.send("a");
            }
            cutOff_ = !sent;
        });
    }
    ~Trickler() {
        if (thread_.joinable()) thread_.join();
    }
    // Waits for the client to stop; whether the server cut it off.
    bool cutOff() {
        thread_.join();
        return cutOff_;
    }

private:
    RawConnection connection_;
    std::thread thread_;
    std::atomic<bool> cutOff_{false};
};

class ServingLimitsTest : public ::testing::Test {
protected:
    int start(const sim::ServingLimits& limits) {
        endpoint_.setLimits(limits);
        endpoint_.setRawHandler("/ping",
                                [](const sim::ExchangeRequest&) { return sim::ExchangeReply::raw(200, "pong"); });
        return endpoint_.start();
    }
    httplib::Result ping() {
        httplib::Client client("127.0.0.1", endpoint_.port());
        client.set_read_timeout(3s);
        return client.Get("/ping");
    }

    sim::HttpEndpoint endpoint_{knownkeys::serverScalar()};
};

TEST_F(ServingLimitsTest, LargeAndRefusedBodiesLeaveMemoryFlat) {
    sim::Dispatcher dispatcher(sim::BankData::loadFile(sim::BankData::defaultFile()));
    dispatcher.attach(endpoint_);
    sim::ServingLimits limits;
    limits.workers = 1;  // one serving thread, so the allocator's per-thread pools do not blur the figure
    ASSERT_GT(start(limits), 0);
    auto crypto = knownkeys::clientCryptographer();
    httplib::Client client("127.0.0.1", endpoint_.port());
    auto signIn = client.Post(
        "/", "LogOn" + crypto->ClientPublicKey() + " " + crypto->asStringEncryptString("0 0 login demo demo1234 US"),
        kFormType);
    ASSERT_TRUE(signIn && signIn->status == 200);
    auto login = DOBase::cast<DOLogin>(INSerializer::decodeAnswer(crypto->asDataDecryptString(signIn->body)));
    ASSERT_TRUE(login && login->getSessionId());

    // A command just under the cap, decrypted and recorded by the endpoint and the bank desk.
    const std::string large =
        *login->getSessionId() + " " + crypto->asStringEncryptString("1 0 acc " + std::string(700 << 10, 'x'));
    ASSERT_LT(large.size(), limits.maxBodyBytes);
    const std::string overCap(limits.maxBodyBytes + 1, 'x');
    const std::string refusal = "request body larger than 1048576 bytes\n";
    auto exchange = [&] {
        auto kept = client.Post("/", large, kFormType);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->status, 200);
        auto declared = client.Post("/", overCap, kFormType);
        ASSERT_TRUE(declared);
        EXPECT_EQ(declared->status, 413);
        EXPECT_EQ(declared->body, refusal);
        // Chunked, so the length is known only by counting.
        auto chunked = client.Post(
            "/",
            [&](size_t offset, httplib::DataSink& sink) {
                if (offset >= 2 * limits.maxBodyBytes) {
                    sink.done();
                } else {
                    sink.write(overCap.data(), 64 << 10);
                }
                return true;
            },
            kFormType);
        ASSERT_TRUE(chunked);
        EXPECT_EQ(chunked->status, 413);
        EXPECT_EQ(chunked->body, refusal);
    };

    // Enough to fill the records to their byte limits and warm the allocator.
    for (int i = 0; i < 24; ++i) exchange();
    const auto before = static_cast<int64_t>(residentBytes());
    for (int i = 0; i < 48; ++i) exchange();
    // Signed: the resident set may as well shrink.
    const int64_t grown = static_cast<int64_t>(residentBytes()) - before;
    // Kept, these would be well over 200 MiB.
    EXPECT_LT(grown, int64_t{24} << 20) << "grew by " << grown / 1024 << " KiB";

    for (auto& r : endpoint_.requests()) EXPECT_LE(r.rawBody.size(), limits.maxBodyBytes);
    EXPECT_FALSE(dispatcher.received().empty());
}

TEST_F(ServingLimitsTest, ANormalRequestIsAnsweredWhileSlowClientsHoldConnections) {
    sim::ServingLimits limits;
    limits.workers = 3;
    limits.readTimeout = limits.idleTimeout = 150ms;
    limits.requestTimeout = 300ms;
    ASSERT_GT(start(limits), 0);

    // Every worker is taken: two clients trickle their request heads, one says nothing.
    Trickler first(endpoint_.port()), second(endpoint_.port());
    RawConnection silent(endpoint_.port(), 2000ms);
    ASSERT_TRUE(silent.connected());

    // Without the deadlines the tricklers would hold their workers for five
    // seconds, past the client's patience.
    auto answer = ping();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "pong");
    EXPECT_EQ(silent.readToClose(), "(closed)");
    EXPECT_TRUE(first.cutOff());
    EXPECT_TRUE(second.cutOff());
}

// The fault of a kept-alive connection: the bank acts on the request that
// follows an answered one, and the connection closes before one byte of its
// answer, as a connection closed while idle would look to the client.
TEST_F(ServingLimitsTest, AnUnansweredRequestClosesItsKeptAliveConnectionBeforeAnyByte) {
    std::atomic<int> acted{0};
    endpoint_.setRawHandler("/act", [&](const sim::ExchangeRequest&) {
        ++acted;
        return sim::ExchangeReply::unanswered();
    });
    ASSERT_GT(start(sim::ServingLimits{}), 0);
    RawConnection connection(endpoint_.port(), 3000ms);
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.send("GET /ping HTTP/1.1\r\nHost: bank\r\n\r\n"));
    const std::string first = connection.readUntil("pong");
    EXPECT_EQ(first.rfind("HTTP/1.1 200", 0), 0u) << first;
    EXPECT_NE(first.find("Keep-Alive"), std::string::npos) << first;
    ASSERT_TRUE(connection.send("POST /act HTTP/1.1\r\nHost: bank\r\nContent-Length: 2\r\n\r\nhi"));
    // The kept-alive connection closes with not one byte of the answer.
    EXPECT_EQ(connection.readToClose(), "(closed)");
    EXPECT_EQ(acted, 1);
}

TEST_F(ServingLimitsTest, ConnectionsBeyondTheLimitAreTurnedAwayAtOnce) {
    sim::ServingLimits limits;
    limits.workers = 1;
    limits.maxConnections = 2;
    ASSERT_GT(start(limits), 0);
    {
        // One is served (and waits for its request), one waits for the worker.
        RawConnection served(endpoint_.port(), 2000ms), waiting(endpoint_.port(), 2000ms);
        ASSERT_TRUE(served.connected() && waiting.connected());
        RawConnection third(endpoint_.port(), 2000ms);
        ASSERT_TRUE(third.connected());
        EXPECT_EQ(third.readToClose().rfind("HTTP/1.1 503 Service Unavailable\r\n", 0), 0u);
    }
    // Once the held connections go (the server sees them close at once), the bank serves again.
    httplib::Result answer = ping();
    for (int i = 0; i < 200 && answer && answer->status == 503; ++i) {
        std::this_thread::sleep_for(10ms);
        answer = ping();
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "pong");
}

TEST(ReceivedRecordTest, KeepsOnlyTheNewestCommandsWithinItsLimits) {
    struct Case {
        size_t entries, bytes, commandLength;
        size_t kept;
    } cases[] = {
        {3, 1u << 20, 10, 3},  // by count
        {100, 2000, 400, 2},   // by bytes: a command and its words hold twice its length
    };
    for (const Case& c : cases) {
        sim::Dispatcher dispatcher(sim::BankData::loadFile(sim::BankData::defaultFile()));
        dispatcher.setRecordLimits(c.entries, c.bytes);
        for (int i = 0; i < 10; ++i) {
            sim::ExchangeRequest request;
            request.decrypted = true;
            request.sessionId = "S";
            request.command = std::to_string(i) + " 0 acc " + std::string(c.commandLength, 'x');
            request.words = {std::to_string(i), "0", "acc", std::string(c.commandLength, 'x')};
            dispatcher.handle(request);
        }
        auto record = dispatcher.received();
        ASSERT_EQ(record.size(), c.kept) << c.entries << " " << c.bytes;
        for (size_t k = 0; k < c.kept; ++k) EXPECT_EQ(record[k].words[0], std::to_string(10 - c.kept + k));
    }
}

}  // namespace
