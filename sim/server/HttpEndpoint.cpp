#include "sim/server/HttpEndpoint.h"

#include <httplib.h>
#include <strings.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/foundation/Text.h"
#include "sim/server/BoundedRecord.h"
#include "sim/server/GuardedServer.h"
#include "sim/wire/WireWriter.h"

namespace sim {

namespace {

constexpr size_t kClientKeyLength = 44;  // Base64 of a 33-byte compressed point
// ExchangeReply::expired sends this as the body of a 200 answer, for a session id that has no key
// here.
constexpr char kExpired[] = "error=sessionExpire";

// The client adds one space when the command's UTF-16 length is a multiple of
// 16, so a plain text one unit past such a length that ends in a space carries it.
std::string stripPadding(std::string plain) {
    // Example: a 16-unit command is padded to 17 units ending in a space; 17 % 16 == 1, so the
    // space goes. Any 17- or 33-unit plain text ending in a space loses it the same way, even if
    // the client did not pad it.
    if (!plain.empty() && plain.back() == ' ' && kv::text::utf16Length(plain) % 16 == 1) plain.pop_back();
    return plain;
}

}  // namespace

// Splits at every single space and keeps empty words: "a  b" gives {"a", "", "b"}, "" gives {""},
// and a trailing space gives a trailing empty word, so there is always at least one word.
std::vector<std::string> splitWords(const std::string& command) {
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        size_t space = command.find(' ', start);
        if (space == std::string::npos) {
            words.push_back(command.substr(start));
            break;
        }
        words.push_back(command.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

// Names compare without case, and each repeat of a header is counted.
size_t ExchangeRequest::headerCount(const std::string& name) const {
    size_t n = 0;
    for (auto& [k, v] : headers) {
        if (strcasecmp(k.c_str(), name.c_str()) == 0) ++n;
    }
    return n;
}

// Sums the bytes of the strings only, for BoundedRecord's byte limit.
size_t ExchangeRequest::bytesHeld() const {
    size_t bytes = rawBody.size() + command.size() + clientPublicKey.size() + sessionId.size() + key.size();
    for (auto& w : words) bytes += w.size();
    for (auto& [k, v] : headers) bytes += k.size() + v.size();
    return bytes;
}

// Gives the first match without case; a header that is absent reads the same as one with an empty
// value.
std::string ExchangeRequest::header(const std::string& name) const {
    for (auto& [k, v] : headers) {
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    }
    return "";
}

// The payload is encrypted with the request's key when the answer is written.
ExchangeReply ExchangeReply::answer(Bytes decryptedAnswer) {
    ExchangeReply reply;
    reply.payload = std::move(decryptedAnswer);
    return reply;
}

ExchangeReply ExchangeReply::answer(const DOBase& object) { return answer(WireWriter::answer(object)); }

ExchangeReply ExchangeReply::expired() { return raw(200, kExpired); }

ExchangeReply ExchangeReply::raw(int status, std::string body) {
    ExchangeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// The HTTP answer promises a body and writes none of it, so the connection closes after the head.
ExchangeReply ExchangeReply::dropped() {
    ExchangeReply reply;
    reply.dropConnection = true;
    return reply;
}

// Unlike dropped, not even the head is written: GuardedServer closes the connection first.
ExchangeReply ExchangeReply::unanswered() {
    ExchangeReply reply;
    reply.closeUnanswered = true;
    return reply;
}

ExchangeReply ExchangeReply::redirect(int status, std::string location) {
    ExchangeReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

// limits is read only when start builds the server, so a change reaches a running server only
// after a stop and a new start.
struct HttpEndpoint::Impl {
    ServingLimits limits;
    std::unique_ptr<GuardedServer> server;
    std::thread thread;
    mutable std::mutex mutex;  // handlers run on the server's threads
    ExchangeHandler handler;
    std::map<std::string, ExchangeHandler> rawHandlers;
    std::map<std::string, Bytes> sessionKeys;
    BoundedRecord<ExchangeRequest> received;
};

HttpEndpoint::HttpEndpoint(const Bytes& serverPrivateScalar)
    : crypto_(std::make_unique<ServerCrypto>(serverPrivateScalar)), impl_(std::make_unique<Impl>()) {}

// Throws when the key file cannot be read, so no endpoint exists without a key.
HttpEndpoint::HttpEndpoint() : impl_(std::make_unique<Impl>()) {
    auto key = ServerCrypto::loadPrivateKey(ServerCrypto::defaultPrivateKeyFile());
    if (!key) throw std::runtime_error("the simulator's key file cannot be read");
    crypto_ = std::make_unique<ServerCrypto>(*key);
}

HttpEndpoint::~HttpEndpoint() { stop(); }

int HttpEndpoint::start(int port) {
    // A second start while running returns the bound port and changes nothing.
    if (port_ > 0) return port_;
    auto* impl = impl_.get();
    // Of the reply's forms, closeUnanswered goes first, then dropConnection, then payload, then
    // body; the status and headers are set in every case.
    auto serve = [this](const httplib::Request& req, std::string body, httplib::Response& res) {
        ExchangeRequest request;
        request.path = req.path;
        request.rawBody = std::move(body);
        for (auto& [k, v] : req.headers) {
            // The server library files the peer's addresses among the headers; they were never sent.
            if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT") continue;
            request.headers.emplace_back(k, v);
        }
        ExchangeReply reply = receive(request);
        res.status = reply.status;
        for (auto& [k, v] : reply.headers) res.set_header(k, v);
        if (reply.closeUnanswered) {
            GuardedServer::closeUnanswered();
        } else if (reply.dropConnection) {
            // A body is promised and never written: the server closes the connection.
            res.set_content_provider(64, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
        } else if (reply.payload) {
            res.set_content(ServerCrypto::encrypt(request.key, *reply.payload), "text/plain");
        } else if (!reply.body.empty()) {
            res.set_content(reply.body, "text/plain");
        }
    };
    {
        // Built under the lock because setLimits may write limits on another thread.
        std::lock_guard lock(impl->mutex);
        impl->server = std::make_unique<GuardedServer>(impl->limits);
    }
    auto* server = impl->server.get();
    // The body is read here rather than by the library, which would parse a
    // form body and refuse one over 8 KiB; the server's own cap applies.
    auto post = [serve](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        std::string body;
        auto append = [&body](const char* data, size_t length) {
            body.append(data, length);
            return true;
        };
        // When the read fails, the library has set the failure's status.
        if (read(append)) serve(req, std::move(body), res);
    };
    server->Post(".*", post);
    server->Get(".*", [serve](const httplib::Request& req, httplib::Response& res) { serve(req, req.body, res); });
    if (port == 0) {
        // Port 0 lets the system pick a free port, which bind_to_any_port returns.
        port_ = server->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ <= 0) {
        // Left at -1 so that a later start tries again rather than returning a failed port.
        port_ = -1;
        return -1;
    }
    impl->thread = std::thread([server] { server->listen_after_bind(); });
    // A stop before the accept loop runs would be lost, and the join would wait forever.
    for (int i = 0; i < 5000 && !server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port_;
}

void HttpEndpoint::stop() {
    if (!impl_) return;
    // Only a started endpoint has a joinable thread, so stop before start, or twice, does nothing
    // more than reset the port.
    if (impl_->thread.joinable()) {
        impl_->server->stop();
        impl_->thread.join();
    }
    port_ = -1;
}

void HttpEndpoint::setLimits(const ServingLimits& limits) {
    std::lock_guard lock(impl_->mutex);
    impl_->limits = limits;
}

std::string HttpEndpoint::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void HttpEndpoint::setHandler(ExchangeHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handler = std::move(handler);
}

void HttpEndpoint::setRawHandler(const std::string& path, ExchangeHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->rawHandlers[path] = std::move(handler);
}

std::vector<ExchangeRequest> HttpEndpoint::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received.entries();
}

void HttpEndpoint::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->received.clear();
}

void HttpEndpoint::setRecordLimits(size_t entries, size_t bytes) {
    std::lock_guard lock(impl_->mutex);
    impl_->received.setLimits(entries, bytes);
}

ExchangeReply HttpEndpoint::receive(ExchangeRequest& request) {
    std::unique_lock lock(impl_->mutex);
    ExchangeReply reply = handle(request, lock);
    // Recorded after handling, so the record holds the decrypted fields, and also every request
    // that failed.
    impl_->received.add(request);
    return reply;
}

ExchangeReply HttpEndpoint::handle(ExchangeRequest& request, std::unique_lock<std::mutex>& lock) {
    // A raw handler gets the body as sent, without decryption, and runs with the lock still held.
    if (auto raw = impl_->rawHandlers.find(request.path); raw != impl_->rawHandlers.end()) {
        return raw->second(request);
    }
    const std::string& body = request.rawBody;
    std::string cipherText;
    if (body.rfind("LogOn", 0) == 0) {
        // "LogOn" + 44 characters of client key + " " + cipher text.
        request.isSignIn = true;
        // "LogOn" is 5 characters, so the body needs at least 5 + 44 + 1 = 50 bytes with a space
        // at index 49.
        if (body.size() < 5 + kClientKeyLength + 1 || body[5 + kClientKeyLength] != ' ')
            return ExchangeReply::raw(400, "");
        request.clientPublicKey = body.substr(5, kClientKeyLength);
        auto key = crypto_->keyForClient(request.clientPublicKey);
        if (!key) return ExchangeReply::raw(400, "");
        request.key = *key;
        cipherText = body.substr(5 + kClientKeyLength + 1);
    } else {
        size_t space = body.find(' ');
        // A body that starts with a space would give an empty session id, so it is refused as
        // well.
        if (space == std::string::npos || space == 0) return ExchangeReply::raw(400, "");
        request.sessionId = body.substr(0, space);
        auto known = impl_->sessionKeys.find(request.sessionId);
        if (known == impl_->sessionKeys.end()) return ExchangeReply::expired();
        request.key = known->second;
        cipherText = body.substr(space + 1);
    }
    auto plain = ServerCrypto::decrypt(request.key, cipherText);
    if (!plain) return ExchangeReply::raw(400, "");
    request.decrypted = true;
    request.command = stripPadding(std::string(plain->begin(), plain->end()));
    request.words = splitWords(request.command);
    if (!impl_->handler) return ExchangeReply::raw(500, "");
    // The handler runs unlocked: an answer it holds back must not hold up
    // other clients' requests.
    ExchangeHandler handler = impl_->handler;
    // The handler is copied first so that a setHandler on another thread while it runs cannot
    // destroy it.
    lock.unlock();
    ExchangeReply reply = handler(request);
    lock.lock();
    // Only a sign-in can bind a session id to its key; a reply's id on any other command is
    // ignored, and binding an id again replaces its key.
    if (reply.bindSessionId && request.isSignIn) impl_->sessionKeys[*reply.bindSessionId] = request.key;
    return reply;
}

}  // namespace sim
