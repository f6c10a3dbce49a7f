#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/server/ServerCrypto.h"
#include "sim/server/ServingLimits.h"

class DOBase;

namespace sim {

// One request as the bank received it.
struct ExchangeRequest {
    std::string path;
    std::string rawBody;  // exactly the bytes posted, never form-decoded
    // Every header line received (names as sent, sorted by name).
    std::vector<std::pair<std::string, std::string>> headers;

    bool isSignIn = false;           // a "LogOn" body
    std::string clientPublicKey;     // Base64, from a sign-in body
    std::string sessionId;           // from an ordinary body
    Bytes key;                       // the AES key of this client
    bool decrypted = false;          // whether the cipher text decrypted
    std::string command;             // the plain command, its padding space removed
    std::vector<std::string> words;  // the command split on single spaces (empty words kept)

    // How many header lines carry this name (case-insensitive), and the first value.
    size_t headerCount(const std::string& name) const;
    std::string header(const std::string& name) const;
    // The bytes of text it holds, for the bounded record of requests.
    size_t bytesHeld() const;
};

// A command split on single spaces, empty words kept (ExchangeRequest::words).
std::vector<std::string> splitWords(const std::string& command);

// What the bank answers.
struct ExchangeReply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The decrypted answer (one leading byte, then a tagged value), encrypted
    // for the request's client before it is sent.
    std::optional<Bytes> payload;
    // After a sign-in: later requests carrying this session id use the
    // sign-in's key.
    std::optional<std::string> bindSessionId;
    // Close the connection after the status line and headers, before the
    // promised body (a connection that drops mid-answer).
    bool dropConnection = false;
    // Close the connection without sending one byte: no status line, no
    // header. A client that reused a kept-alive connection cannot tell this
    // from a connection the server had closed while idle.
    bool closeUnanswered = false;

    // An answer as the client decrypts it: one leading byte, then the tagged
    // value; sent encrypted and in Base64.
    static ExchangeReply answer(Bytes decryptedAnswer);
    // The data object as a whole answer (leading byte, then the object by its serial-version id).
    static ExchangeReply answer(const DOBase& object);
    // The plain-text expiry answer.
    static ExchangeReply expired();
    // A body sent as it stands.
    static ExchangeReply raw(int status, std::string body);
    static ExchangeReply redirect(int status, std::string location);
    static ExchangeReply dropped();
    static ExchangeReply unanswered();
};

using ExchangeHandler = std::function<ExchangeReply(const ExchangeRequest&)>;

// The bank's HTTP endpoint on loopback. It reads the raw body, takes the
// client key from a sign-in, derives the shared AES key, decrypts and splits
// the command, and hands it to the handler; it encrypts the handler's answer.
// Requests for an unknown session get the expiry answer; bodies that do not
// decrypt get status 400 with no body.
class HttpEndpoint {
public:
    explicit HttpEndpoint(const Bytes& serverPrivateScalar);
    // With the simulator's own key file.
    HttpEndpoint();
    ~HttpEndpoint();
    HttpEndpoint(const HttpEndpoint&) = delete;
    HttpEndpoint& operator=(const HttpEndpoint&) = delete;

    // The limits the next start() serves with.
    void setLimits(const ServingLimits& limits);
    // Listens on 127.0.0.1 (port 0: an ephemeral one); answers the port, or -1.
    int start(int port = 0);
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string url() const;

    // Handles the protocol path "/" (and every path without a raw handler).
    void setHandler(ExchangeHandler handler);
    // A path answered without the protocol (redirect targets, transport tests).
    void setRawHandler(const std::string& path, ExchangeHandler handler);

    // The newest requests received, oldest first: at most so many, holding at
    // most so many bytes of bodies and commands (by default a thousand and 16 MiB).
    std::vector<ExchangeRequest> requests() const;
    void clearRequests();
    void setRecordLimits(size_t entries, size_t bytes);

    ServerCrypto& crypto() { return *crypto_; }

    // One request as the server takes it, without the transport: the body
    // is read and decrypted, handed to the handler, and the request recorded.
    // The reply's payload is not yet encrypted.
    ExchangeReply receive(ExchangeRequest& request);

private:
    struct Impl;
    // Called with the lock held; releases it while the handler runs.
    ExchangeReply handle(ExchangeRequest& request, std::unique_lock<std::mutex>& lock);
    std::unique_ptr<ServerCrypto> crypto_;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
};

}  // namespace sim
