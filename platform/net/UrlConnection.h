#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kv {

// One HTTP POST to send. Only http and https addresses are accepted (also
// for redirects); certificate and host-name checks are always on.
struct UrlRequest {
    std::string url;
    // Sent in this order, exactly as given. "Content-Length" is always the
    // body's byte count, sent after the others (and not on a redirect that
    // carries no body).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Seconds for the whole exchange, counted in real time by the transport
    // itself (the loop's clock may be virtual).
    double timeoutInterval = 60;
    // An answer body larger than this fails the connection.
    size_t maxResponseBytes = 16 * 1024 * 1024;
    int maxRedirects = 5;
    // The request changes what the server holds (it may move money), so it
    // must reach the server at most once. It goes on a connection of its own,
    // neither taken from earlier exchanges nor kept for later ones: libcurl
    // sends a request again, unasked, when a reused connection closes before
    // the answer's first byte, and the server may have acted on the first
    // copy. Its body can be read only once, so no resend of any cause can
    // carry it, and a redirect is not followed (following would post it
    // again): the redirect is the final response.
    bool sendOnce = false;
};

struct UrlError {
    int code = 0;                      // the transport's error code
    std::string localizedDescription;  // a short text for people
    std::string debugDescription;      // the transport's own detail, for the log
    // No connection was made, so the server cannot have seen the request.
    // Otherwise it may have, whatever came back.
    bool requestUnsent = false;
};

class UrlConnection;

// Told on the main run loop, on later turns than the call that started the
// connection: each response (redirects and the final one alike), the body
// bytes as they come, then either finish or failure, once.
class UrlConnectionDelegate {
public:
    virtual ~UrlConnectionDelegate() = default;
    virtual void connectionDidReceiveResponse(UrlConnection& connection, int statusCode) = 0;
    virtual void connectionDidReceiveData(UrlConnection& connection, const uint8_t* data, size_t length) = 0;
    virtual void connectionDidFailWithError(UrlConnection& connection, const UrlError& error) = 0;
    virtual void connectionDidFinishLoading(UrlConnection& connection) = 0;
};

// An asynchronous HTTP exchange driven by the main run loop (its fd sources
// and timers; no thread of its own). The connection keeps its delegate alive
// until it has reported finish or failure, or until cancel.
class UrlConnection : public std::enable_shared_from_this<UrlConnection> {
public:
    // Starts the exchange; none when the transport cannot make a connection.
    // A request the transport cannot prepare in full (libcurl not there, a
    // header or an option it does not take) is not sent: it fails as unsent,
    // on a later turn, with the reason in the error's debug description.
    static std::shared_ptr<UrlConnection> start(const UrlRequest& request,
                                                std::shared_ptr<UrlConnectionDelegate> delegate);

    ~UrlConnection();
    UrlConnection(const UrlConnection&) = delete;
    UrlConnection& operator=(const UrlConnection&) = delete;

    // Stops the exchange; the delegate hears nothing more and is released.
    void cancel();
    bool isFinished() const;
    // The length of the body being received as its response announced it,
    // never above the connection's limit; 0 when it announced none. A
    // receiver collects the body in one buffer of this size.
    size_t expectedBodyLength() const;

    // A CA bundle to trust instead of the system's (tests with their own
    // certificate authority); "" for the system's. The environment variable
    // KELVAD_CA_FILE gives the initial value.
    static void setCertificateAuthorityFile(const std::string& path);
    static std::string certificateAuthorityFile();

    struct Impl;

private:
    explicit UrlConnection(std::unique_ptr<Impl> impl);
    // A connection whose request never left: it fails as unsent on a later turn.
    static std::shared_ptr<UrlConnection> unsent(std::unique_ptr<Impl> impl, int code,
                                                 const std::string& debugDescription);
    std::unique_ptr<Impl> impl_;
    friend struct Impl;
    friend class CurlDriver;
};

}  // namespace kv
