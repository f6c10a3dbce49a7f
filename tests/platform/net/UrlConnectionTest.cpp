#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/foundation/Files.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/RunLoop.h"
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

class UrlConnectionTest : public kvtest::AppTest {
protected:
    void TearDown() override {
        kv::UrlConnection::setCertificateAuthorityFile("");
        AppTest::TearDown();
    }

    std::shared_ptr<Recorder> post(const std::string& url, size_t maxBytes = 16 * 1024 * 1024) {
        auto recorder = std::make_shared<Recorder>();
        kv::UrlRequest request;
        request.url = url;
        request.body = "hello";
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

}  // namespace
