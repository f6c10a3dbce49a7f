#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/foundation/Files.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlDriver.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/UrlConnection.h"
#include "tests/support/TestSupport.h"

namespace {

struct Recorder : kv::UrlConnectionDelegate {
    std::vector<std::string> events;
    std::string body;
    size_t announced = 0;  // the body's length as the connection told it at its first piece
    kv::UrlError error;
    bool done = false;
    void connectionDidReceiveResponse(kv::UrlConnection&, int status) override {
        events.push_back("response " + std::to_string(status));
        body.clear();
    }
    void connectionDidReceiveData(kv::UrlConnection& c, const uint8_t* data, size_t length) override {
        if (body.empty()) announced = c.expectedBodyLength();
        if (events.empty() || events.back() != "data") events.push_back("data");
        body.append(reinterpret_cast<const char*>(data), length);
    }
    void connectionDidFailWithError(kv::UrlConnection&, const kv::UrlError& e) override {
        events.push_back("fail");
        error = e;
        done = true;
    }
    void connectionDidFinishLoading(kv::UrlConnection&) override {
        events.push_back("finish");
        done = true;
    }
};

// A self-signed certificate (its own authority) for the given subject alternative name.
void writeCertificate(const std::string& certPath, const std::string& keyPath, const char* altName) {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("kelvad test"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, altName}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
    FILE* f = std::fopen(certPath.c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen(keyPath.c_str(), "w");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
}

// A loopback server on its own thread (plain or TLS).
class TestServer {
public:
    // It closes each connection after one answer: this server library's stop
    // would otherwise wait out a kept-alive connection's idle time.
    explicit TestServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
        server_->set_keep_alive_max_count(1);
    }
    ~TestServer() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    httplib::Server& http() { return *server_; }
    int start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    int port() const { return port_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
};

// A loopback HTTP/1.1 server on raw sockets, so that a test decides what goes
// back on the wire to the byte. It keeps every connection alive and answers
// each request (its body, the connection's number) by the rule: a text to
// answer with, or none to close that connection without sending one byte.
class RawServer {
public:
    using Rule = std::function<std::optional<std::string>(const std::string& body, int connection)>;
    struct Received {
        std::string body;
        int connection;
    };

    explicit RawServer(Rule rule) : rule_(std::move(rule)) {
        listening_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(listening_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(listening_, 8) != 0 ||
            ::getsockname(listening_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~RawServer() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
        for (auto& c : connections_) ::close(c.fd);
        ::close(listening_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    struct Connection {
        int fd;
        int number;
        std::string buffer;
    };

    void serve() {
        while (!stopping_) {
            std::vector<pollfd> fds{{listening_, POLLIN, 0}};
            for (auto& c : connections_) fds.push_back({c.fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept(listening_, nullptr, nullptr);
                if (fd >= 0) connections_.push_back({fd, ++accepted_, {}});
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                auto& c = connections_[i - 1];
                char chunk[4096];
                const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
                if (n <= 0 || !answerWhatArrived(c, std::string_view(chunk, static_cast<size_t>(n)))) {
                    ::close(c.fd);
                    c.fd = -1;
                }
            }
            std::erase_if(connections_, [](const Connection& c) { return c.fd < 0; });
        }
    }

    // Answers every whole request read so far; false to close the connection.
    bool answerWhatArrived(Connection& c, std::string_view bytes) {
        c.buffer.append(bytes);
        while (true) {
            const size_t headEnd = c.buffer.find("\r\n\r\n");
            if (headEnd == std::string::npos) return true;
            size_t length = 0;
            const size_t field = c.buffer.find("Content-Length: ");
            if (field != std::string::npos && field < headEnd) length = std::stoul(c.buffer.substr(field + 16));
            if (c.buffer.size() < headEnd + 4 + length) return true;
            const std::string body = c.buffer.substr(headEnd + 4, length);
            c.buffer.erase(0, headEnd + 4 + length);
            {
                std::lock_guard lock(mutex_);
                received_.push_back({body, c.number});
            }
            const auto answer = rule_(body, c.number);
            if (!answer) return false;
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(answer->size()) +
                                      "\r\nContent-Type: text/plain\r\n\r\n" + *answer;
            if (::send(c.fd, reply.data(), reply.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(reply.size())) {
                return false;
            }
        }
    }

    Rule rule_;
    int listening_ = -1;
    int port_ = 0;
    int accepted_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<Connection> connections_;  // the server thread's own
    mutable std::mutex mutex_;
    std::vector<Received> received_;
};

class UrlConnectionTest : public kvtest::AppTest {
protected:
    void TearDown() override {
        kv::UrlConnection::setCertificateAuthorityFile("");
        AppTest::TearDown();
    }

    std::shared_ptr<Recorder> post(const std::string& url, size_t maxBytes = 16 * 1024 * 1024,
                                   const std::string& body = "hello", bool sendOnce = false) {
        auto recorder = std::make_shared<Recorder>();
        kv::UrlRequest request;
        request.url = url;
        request.body = body;
        request.sendOnce = sendOnce;
        request.timeoutInterval = 10;
        request.maxResponseBytes = maxBytes;
        auto connection = kv::UrlConnection::start(request, recorder);
        EXPECT_TRUE(connection);
        if (!connection) return recorder;
        EXPECT_TRUE(recorder->events.empty());  // nothing is told inside start
        EXPECT_TRUE(kv::RunLoop::Current().runUntil([&] { return recorder->done; }, 20));
        return recorder;
    }

    std::unique_ptr<TestServer> plainServer() {
        auto server = std::make_unique<TestServer>(std::make_unique<httplib::Server>());
        server->http().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("echo:" + req.body, "text/plain");
        });
        server->http().Get("/echo", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("echo:get", "text/plain");
        });
        server->http().Post("/moved",
                            [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        server->http().Post("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, 'x'), "text/plain");
        });
        EXPECT_GT(server->start(), 0);
        return server;
    }

    std::unique_ptr<TestServer> tlsServer(const char* altName, const std::string& redirectTo = "") {
        certPath_ = dataRoot_ + "/cert.pem";
        std::string keyPath = dataRoot_ + "/key.pem";
        writeCertificate(certPath_, keyPath, altName);
        auto server =
            std::make_unique<TestServer>(std::make_unique<httplib::SSLServer>(certPath_.c_str(), keyPath.c_str()));
        server->http().Post("/secure", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("secure:" + req.body, "text/plain");
        });
        server->http().Post(
            "/down", [redirectTo](const httplib::Request&, httplib::Response& res) { res.set_redirect(redirectTo); });
        EXPECT_GT(server->start(), 0);
        return server;
    }

    std::string certPath_;
};

TEST_F(UrlConnectionTest, ReportsEachResponseThenDataThenFinish) {
    auto server = plainServer();
    std::string base = "http://127.0.0.1:" + std::to_string(server->port());
    auto direct = post(base + "/echo");
    EXPECT_EQ(direct->events, (std::vector<std::string>{"response 200", "data", "finish"}));
    EXPECT_EQ(direct->body, "echo:hello");

    auto redirected = post(base + "/moved");
    EXPECT_EQ(redirected->events, (std::vector<std::string>{"response 302", "response 200", "data", "finish"}));
    EXPECT_EQ(redirected->body, "echo:get");  // a 302 turns the POST into a GET, as browsers do

    auto capped = post(base + "/big", 999);
    EXPECT_EQ(capped->events.back(), "fail");
    // The text a person reads is the interface language's (Persian when none is set).
    EXPECT_EQ(capped->error.localizedDescription,
              "پاسخ بانک بزرگ‌تر از اندازهٔ مجاز است.");
    auto whole = post(base + "/big", 1000);
    EXPECT_EQ(whole->body, std::string(1000, 'x'));
    // The announced length lets a receiver collect the body in one buffer.
    EXPECT_EQ(whole->announced, 1000u);
    EXPECT_EQ(direct->announced, direct->body.size());
}

TEST_F(UrlConnectionTest, ExchangesOneAfterAnotherKeepOneConnection) {
    TestServer server(std::make_unique<httplib::Server>());
    std::vector<int> ports;  // the client's end of the connection each request came on
    server.http().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        ports.push_back(req.remote_port);
        res.set_content("echo:" + req.body, "text/plain");
    });
    server.http().set_keep_alive_max_count(3);  // the third answer closes it
    ASSERT_GT(server.start(), 0);
    std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/echo";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(post(url)->body, "echo:hello");
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[1], ports[0]);
    EXPECT_EQ(ports[2], ports[0]);
}

// The bank acts on a request, then the kept-alive connection it came on
// closes before the answer's first byte. libcurl sends such a request again
// on a new connection by itself, and the answer to that copy comes back as
// the original's. A request sent once takes a connection of its own: it
// reaches the server once, and the loss is reported as a failure after the
// request may have been seen.
TEST_F(UrlConnectionTest, ARequestSentOnceIsNeverSentAgainWhenItsConnectionClosesUnanswered) {
    struct Case {
        const char* what;
        bool sendOnce;
        std::vector<std::string> bodiesReceived;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        // What an ordinary exchange does: the copy is answered, and that answer is read.
        {"ordinary", false, {"first", "pay", "pay"}, {"response 200", "data", "finish"}},
        {"sent once", true, {"first", "pay"}, {"fail"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool closed = false;
        RawServer server([&](const std::string& body, int) -> std::optional<std::string> {
            if (body == "pay" && !closed) {
                closed = true;  // acted on, then the connection closes with nothing sent
                return std::nullopt;
            }
            return "done:" + body;
        });
        ASSERT_EQ(post(server.url(), 1000, "first")->body, "done:first");
        auto paid = post(server.url(), 1000, "pay", c.sendOnce);
        const auto received = server.received();
        std::vector<std::string> bodies;
        for (const auto& r : received) bodies.push_back(r.body);
        EXPECT_EQ(bodies, c.bodiesReceived);
        EXPECT_EQ(paid->events, c.events);
        if (c.sendOnce) {
            EXPECT_FALSE(paid->error.requestUnsent);  // the server may have acted on it
            ASSERT_EQ(received.size(), 2u);
            EXPECT_NE(received[1].connection, received[0].connection);  // not the kept-alive one
        } else {
            EXPECT_EQ(paid->body, "done:pay");
            ASSERT_EQ(received.size(), 3u);
            EXPECT_EQ(received[1].connection, received[0].connection);
        }
    }
}

// An exchange after a request sent once finds no connection of that request
// left to reuse, and a request sent once never takes the kept-alive one.
TEST_F(UrlConnectionTest, ARequestSentOnceNeitherTakesNorLeavesAConnection) {
    RawServer server([](const std::string& body, int) -> std::optional<std::string> { return "done:" + body; });
    EXPECT_EQ(post(server.url(), 1000, "a")->body, "done:a");
    EXPECT_EQ(post(server.url(), 1000, "b", true)->body, "done:b");
    EXPECT_EQ(post(server.url(), 1000, "c")->body, "done:c");
    const auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_NE(received[1].connection, received[0].connection);
    EXPECT_EQ(received[2].connection, received[0].connection);
}

// Following a redirect would post the request again, elsewhere: a request
// sent once reports the redirect as its final response.
TEST_F(UrlConnectionTest, ARequestSentOnceFollowsNoRedirect) {
    TestServer server(std::make_unique<httplib::Server>());
    int followed = 0;
    server.http().Post("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.status = 307;  // a redirect that keeps the method and the body
        res.set_header("Location", "/elsewhere");
    });
    server.http().Post("/elsewhere", [&](const httplib::Request&, httplib::Response& res) {
        ++followed;
        res.set_content("moved", "text/plain");
    });
    ASSERT_GT(server.start(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/moved";
    EXPECT_EQ(post(url)->body, "moved");  // an ordinary exchange follows
    EXPECT_EQ(followed, 1);
    auto once = post(url, 1000, "hello", true);
    EXPECT_EQ(once->events, (std::vector<std::string>{"response 307", "finish"}));
    EXPECT_EQ(followed, 1);
}

TEST_F(UrlConnectionTest, RedirectedRequestWithoutBodyAnnouncesNoBody) {
    TestServer server(std::make_unique<httplib::Server>());
    std::vector<std::string> lengths;  // Content-Length of each request, "-" when absent
    server.http().Post("/counted", [&](const httplib::Request& req, httplib::Response& res) {
        lengths.push_back(req.has_header("Content-Length") ? req.get_header_value("Content-Length") : "-");
        res.set_redirect("/counted");
    });
    server.http().Get("/counted", [&](const httplib::Request& req, httplib::Response& res) {
        lengths.push_back(req.has_header("Content-Length") ? req.get_header_value("Content-Length") : "-");
        res.set_content("after redirect", "text/plain");
    });
    ASSERT_GT(server.start(), 0);
    auto recorder = std::make_shared<Recorder>();
    kv::UrlRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/counted";
    request.body = "hello";
    request.headers = {{"length", "5"}, {"Content-Length", "5"}};
    request.timeoutInterval = 10;
    ASSERT_TRUE(kv::UrlConnection::start(request, recorder));
    ASSERT_TRUE(kv::RunLoop::Current().runUntil([&] { return recorder->done; }, 20));
    EXPECT_EQ(recorder->body, "after redirect");
    // The POST says its 5 bytes; the GET it became carries none and says so.
    EXPECT_EQ(lengths, (std::vector<std::string>{"5", "-"}));
}

TEST_F(UrlConnectionTest, CertificatesAreAlwaysChecked) {
    auto server = tlsServer("IP:127.0.0.1");
    std::string url = "https://127.0.0.1:" + std::to_string(server->port()) + "/secure";

    auto untrusted = post(url);  // the system's authorities do not know the test certificate
    EXPECT_EQ(untrusted->events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(untrusted->error.localizedDescription, kv::localizedString("URLError.SecureConnection"));

    kv::UrlConnection::setCertificateAuthorityFile(certPath_);
    auto trusted = post(url);
    EXPECT_EQ(trusted->events.back(), "finish");
    EXPECT_EQ(trusted->body, "secure:hello");
}

TEST_F(UrlConnectionTest, HostNameMustMatchTheCertificate) {
    auto server = tlsServer("DNS:bank.example");
    kv::UrlConnection::setCertificateAuthorityFile(certPath_);
    auto wrongHost = post("https://127.0.0.1:" + std::to_string(server->port()) + "/secure");
    EXPECT_EQ(wrongHost->events, (std::vector<std::string>{"fail"}));
}

TEST_F(UrlConnectionTest, SecureExchangeNeverFollowsARedirectToPlainHttp) {
    auto plain = plainServer();
    auto server = tlsServer("IP:127.0.0.1", "http://127.0.0.1:" + std::to_string(plain->port()) + "/echo");
    kv::UrlConnection::setCertificateAuthorityFile(certPath_);
    auto downgraded = post("https://127.0.0.1:" + std::to_string(server->port()) + "/down");
    EXPECT_EQ(downgraded->events, (std::vector<std::string>{"response 302", "fail"}));
    EXPECT_EQ(downgraded->error.localizedDescription, kv::localizedString("URLError.BadURL"));
}

TEST_F(UrlConnectionTest, CancelledConnectionTellsNothingAndReleasesItsDelegate) {
    auto server = plainServer();
    auto recorder = std::make_shared<Recorder>();
    kv::UrlRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server->port()) + "/echo";
    auto connection = kv::UrlConnection::start(request, recorder);
    ASSERT_TRUE(connection);
    EXPECT_EQ(recorder.use_count(), 2);  // the connection keeps its delegate
    connection->cancel();
    EXPECT_EQ(recorder.use_count(), 1);
    kv::RunLoop::Current().runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_TRUE(connection->isFinished());
}

TEST_F(UrlConnectionTest, HeadersWithLineBreaksAreRefused) {
    kv::UrlRequest request;
    request.url = "http://127.0.0.1:1/";
    request.headers = {{"X", "a\r\nInjected: yes"}};
    EXPECT_FALSE(kv::UrlConnection::start(request, std::make_shared<Recorder>()));
    request.headers.clear();
    request.url = "http://127.0.0.1:1/\r\nx";
    EXPECT_FALSE(kv::UrlConnection::start(request, std::make_shared<Recorder>()));
}

// libcurl is opened at the first request. When it cannot be (the file is
// missing, is no shared object, or is another library), the request fails
// as a connection that could not be made, on a later turn; nothing crashes,
// and the next request tries the library again.
TEST_F(UrlConnectionTest, ATransportLibraryThatCannotBeOpenedFailsTheRequestAsUnsent) {
    auto server = plainServer();
    const std::string url = "http://127.0.0.1:" + std::to_string(server->port()) + "/echo";
    const std::string notAnObject = dataRoot_ + "/libcurl.so.4";
    std::ofstream(notAnObject) << "not a shared object\n";
    struct Case {
        const char* what;
        std::string file;
    };
    struct Restore {
        ~Restore() { kv::CurlDriver::Current().useLibraryFile(kv::CurlLibrary::defaultFile()); }
    } restore;
    const Case cases[] = {
        {"missing", dataRoot_ + "/missing/libcurl.so.4"},
        {"not a shared object", notAnObject},
        {"another library", "libm.so.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(kv::CurlDriver::Current().useLibraryFile(c.file));
        std::string error;
        EXPECT_EQ(kv::CurlLibrary::open(c.file, error), nullptr);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        auto failed = post(url);
        EXPECT_EQ(failed->events, (std::vector<std::string>{"fail"}));
        EXPECT_TRUE(failed->error.requestUnsent);
        EXPECT_EQ(failed->error.localizedDescription, kv::localizedString("URLError.CannotConnect"));
        EXPECT_NE(failed->error.debugDescription.find(c.file), std::string::npos);
    }
    // A cancelled request whose library could not be opened tells nothing.
    auto recorder = std::make_shared<Recorder>();
    kv::UrlRequest request;
    request.url = url;
    auto cancelled = kv::UrlConnection::start(request, recorder);
    ASSERT_TRUE(cancelled);
    cancelled->cancel();
    kv::RunLoop::Current().runUntil([] { return false; }, 0.05);
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(recorder.use_count(), 1);

    ASSERT_TRUE(kv::CurlDriver::Current().useLibraryFile(kv::CurlLibrary::defaultFile()));
    EXPECT_EQ(post(url)->body, "echo:hello");
}

// libcurl's own setopt, and the one option a test's table refuses.
CURLcode (*realSetopt)(CURL*, CURLoption, ...) = nullptr;
CURLoption refusedOption = CURLOPT_LASTENTRY;

// setopt as the test's table has it: the refused option is answered as
// unknown, every other goes on to libcurl with its argument of its kind.
CURLcode refusingSetopt(CURL* easy, CURLoption option, ...) {
    if (option == refusedOption) return CURLE_UNKNOWN_OPTION;
    va_list args;
    // libcurl's own setopt starts its arguments after the same enum.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
    va_start(args, option);
#pragma clang diagnostic pop
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = realSetopt(easy, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = realSetopt(easy, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        result = realSetopt(easy, option, va_arg(args, void (*)()));
    } else {
        result = realSetopt(easy, option, va_arg(args, curl_off_t));
    }
    va_end(args);
    return result;
}

// Every option a request sets must take. With libcurl refusing one of them
// (through the table of entry points the transport calls), the request is
// not sent: it fails as unsent, on a later turn, naming the option, and the
// server sees nothing. With none refused the same table carries the request.
TEST_F(UrlConnectionTest, ARequestWhoseOptionIsRefusedIsNotSent) {
    RawServer server([](const std::string& body, int) { return std::optional<std::string>("got " + body); });
    std::string error;
    const kv::CurlLibrary* real = kv::CurlLibrary::open(kv::CurlLibrary::defaultFile(), error);
    ASSERT_TRUE(real) << error;
    kv::CurlLibrary table = *real;
    realSetopt = real->easySetopt;
    table.easySetopt = &refusingSetopt;
    struct Restore {
        ~Restore() {
            refusedOption = CURLOPT_LASTENTRY;
            kv::CurlDriver::Current().useLibraryFile(kv::CurlLibrary::defaultFile());
        }
    } restore;
    ASSERT_TRUE(kv::CurlDriver::Current().useLibraryTable(&table));
    // A file to trust, so that the authorities' option is set too.
    const std::string authorities = dataRoot_ + "/authorities.pem";
    std::ofstream(authorities) << "\n";

    struct Case {
        CURLoption option;  // CURLOPT_LASTENTRY: none refused
        const char* name;
        bool sendOnce;
    };
    const Case cases[] = {
        {CURLOPT_LASTENTRY, "", false},
        {CURLOPT_LASTENTRY, "", true},
        {CURLOPT_URL, "CURLOPT_URL", false},
        {CURLOPT_PROTOCOLS_STR, "CURLOPT_PROTOCOLS_STR", false},
        {CURLOPT_REDIR_PROTOCOLS_STR, "CURLOPT_REDIR_PROTOCOLS_STR", false},
        {CURLOPT_FOLLOWLOCATION, "CURLOPT_FOLLOWLOCATION", true},
        {CURLOPT_MAXREDIRS, "CURLOPT_MAXREDIRS", false},
        {CURLOPT_SSL_VERIFYPEER, "CURLOPT_SSL_VERIFYPEER", false},
        {CURLOPT_SSL_VERIFYHOST, "CURLOPT_SSL_VERIFYHOST", false},
        {CURLOPT_NOSIGNAL, "CURLOPT_NOSIGNAL", false},
        {CURLOPT_TIMEOUT_MS, "CURLOPT_TIMEOUT_MS", false},
        {CURLOPT_POST, "CURLOPT_POST", false},
        {CURLOPT_POSTFIELDSIZE_LARGE, "CURLOPT_POSTFIELDSIZE_LARGE", false},
        {CURLOPT_HTTPHEADER, "CURLOPT_HTTPHEADER", false},
        {CURLOPT_HEADERFUNCTION, "CURLOPT_HEADERFUNCTION", false},
        {CURLOPT_HEADERDATA, "CURLOPT_HEADERDATA", false},
        {CURLOPT_WRITEFUNCTION, "CURLOPT_WRITEFUNCTION", false},
        {CURLOPT_WRITEDATA, "CURLOPT_WRITEDATA", false},
        {CURLOPT_ERRORBUFFER, "CURLOPT_ERRORBUFFER", false},
        {CURLOPT_POSTFIELDS, "CURLOPT_POSTFIELDS", false},
        // A request sent once: a connection of its own, its body read once.
        {CURLOPT_FRESH_CONNECT, "CURLOPT_FRESH_CONNECT", true},
        {CURLOPT_FORBID_REUSE, "CURLOPT_FORBID_REUSE", true},
        {CURLOPT_READFUNCTION, "CURLOPT_READFUNCTION", true},
        {CURLOPT_READDATA, "CURLOPT_READDATA", true},
        {CURLOPT_SEEKFUNCTION, "CURLOPT_SEEKFUNCTION", true},
        {CURLOPT_SEEKDATA, "CURLOPT_SEEKDATA", true},
        {CURLOPT_CAINFO, "CURLOPT_CAINFO", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.name ? c.name : (c.sendOnce ? "none refused, sent once" : "none refused"));
        refusedOption = c.option;
        kv::UrlConnection::setCertificateAuthorityFile(c.option == CURLOPT_CAINFO ? authorities : "");
        const size_t before = server.received().size();
        auto recorder = post(server.url(), 1024, "pay", c.sendOnce);
        if (c.option == CURLOPT_LASTENTRY) {
            EXPECT_EQ(recorder->events, (std::vector<std::string>{"response 200", "data", "finish"}));
            EXPECT_EQ(recorder->body, "got pay");
            EXPECT_EQ(server.received().size(), before + 1);
            continue;
        }
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"fail"}));
        EXPECT_TRUE(recorder->error.requestUnsent);
        EXPECT_EQ(recorder->error.code, CURLE_UNKNOWN_OPTION);
        EXPECT_EQ(recorder->error.localizedDescription, kv::localizedString("URLError.CannotConnect"));
        EXPECT_NE(recorder->error.debugDescription.find(c.name), std::string::npos) << recorder->error.debugDescription;
        kv::RunLoop::Current().runUntil([] { return false; }, 0.05);
        EXPECT_EQ(server.received().size(), before) << "nothing reached the server";
    }
}

}  // namespace
