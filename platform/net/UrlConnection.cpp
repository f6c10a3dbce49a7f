/*
 * Starts HTTP POST transfers through libcurl and reports them to a delegate on the main run loop.
 * start checks the request, then builds an Impl with its easy handle, header list and body. It
 * sets every option through OptionSetter and hands the transfer to CurlDriver. If libcurl is
 * missing, a header is not taken or an option is refused, the result is a connection that fails as
 * unsent on a later turn. libcurl's header and write callbacks only queue Events in Impl; the
 * driver later calls deliverPending and complete, which pass them on. finished and silence keep
 * anything from reaching the delegate after cancel, finish or failure.
 */
#include "platform/net/UrlConnection.h"

#include <strings.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/foundation/Localization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlDriver.h"
#include "platform/net/UrlConnectionImpl.h"

namespace kv {

namespace {

// caInitialised and caFile are read and written only under caMutex.
std::mutex caMutex;
bool caInitialised = false;
std::string caFile;

// A CR or LF inside a URL, header name or value could split it into extra header lines, so any one
// rejects the request.
bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Sets a transfer's options in order. The first one libcurl refuses is kept
// with its code, and none after it is set: a request with a refused option
// (a protocol limit, the redirect rule, a certificate check, its timeout, its
// headers) must not go at all.
class OptionSetter {
public:
    OptionSetter(const CurlLibrary& curl, CURL* easy) : curl_(curl), easy_(easy) {}

    template <class Value>
    OptionSetter& set(const char* name, CURLoption option, Value value) {
        if (refused_) return *this;
        if (const CURLcode result = curl_.easySetopt(easy_, option, value); result != CURLE_OK) {
            refused_ = name;
            code_ = result;
        }
        return *this;
    }
    // The name of the refused option; none while every one took.
    const char* refused() const { return refused_; }
    CURLcode code() const { return code_; }

private:
    const CurlLibrary& curl_;
    CURL* easy_;
    const char* refused_ = nullptr;
    CURLcode code_ = CURLE_OK;
};

}  // namespace

void UrlConnection::setCertificateAuthorityFile(const std::string& path) {
    std::lock_guard lock(caMutex);
    caInitialised = true;
    caFile = path;
}

std::string UrlConnection::certificateAuthorityFile() {
    std::lock_guard lock(caMutex);
    // The environment is read only when no path was set first. A set before or after this always
    // wins over KELVAD_CA_FILE, and an unset variable gives "", the system's store.
    if (!caInitialised) {
        caInitialised = true;
        const char* env = std::getenv("KELVAD_CA_FILE");
        caFile = env ? env : "";
    }
    return caFile;
}

UrlConnection::UrlConnection(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

UrlConnection::~UrlConnection() = default;

UrlConnection::Impl::~Impl() {
    // Each is freed only if it was made, so an unsent Impl without an easy handle never calls
    // libcurl. curl is always set before easy or headers.
    if (easy) curl->easyCleanup(easy);
    if (headers) curl->slistFreeAll(headers);
}

std::shared_ptr<UrlConnection> UrlConnection::unsent(std::unique_ptr<Impl> impl, int code,
                                                     const std::string& debugDescription) {
    // As a connection that could not be made: the request never left, and
    // the customer reads that the bank could not be reached.
    UrlError error;
    error.code = code;
    error.localizedDescription = localizedString("URLError.CannotConnect");
    error.debugDescription = debugDescription;
    error.requestUnsent = true;
    // The failure is posted, so the delegate hears it only after start has returned. The lambda's
    // copy of the pointer keeps the connection alive until then.
    std::shared_ptr<UrlConnection> connection(new UrlConnection(std::move(impl)));
    RunLoop::Current().post([connection, error] { connection->impl_->fail(*connection, error); });
    return connection;
}

std::shared_ptr<UrlConnection> UrlConnection::start(const UrlRequest& request,
                                                    std::shared_ptr<UrlConnectionDelegate> delegate) {
    // These cases return none at once, and the delegate is never called.
    if (!delegate || request.url.empty() || hasLineBreak(request.url)) return nullptr;
    for (auto& [name, value] : request.headers) {
        if (hasLineBreak(name) || hasLineBreak(value) || name.empty()) return nullptr;
    }
    auto& driver = CurlDriver::Current();
    auto impl = std::make_unique<Impl>();
    impl->delegate = std::move(delegate);
    std::string unavailable;
    const CurlLibrary* curl = driver.library(unavailable);
    // The driver opens libcurl on first use. If that fails, the connection fails as unsent with
    // CURLE_FAILED_INIT and the driver's reason.
    if (!curl) return unsent(std::move(impl), CURLE_FAILED_INIT, "transport unavailable: " + unavailable);
    impl->curl = curl;
    impl->easy = curl->easyInit();
    if (!impl->easy) return nullptr;
    // A header line libcurl could not take (it had no memory for it) would
    // leave the request without it: the request does not go.
    auto appendHeader = [&](const std::string& line) {
        // On failure slistAppend returns null and leaves the list unchanged, so what was built
        // stays in impl->headers for ~Impl to free.
        curl_slist* grown = curl->slistAppend(impl->headers, line.c_str());
        if (grown) impl->headers = grown;
        return grown != nullptr;
    };
    for (auto& [name, value] : request.headers) {
        // libcurl writes the body's byte count itself, after the other headers,
        // and leaves it off a redirect that turned the POST into a GET without
        // a body; a fixed one would announce bytes that never come.
        if (strcasecmp(name.c_str(), "Content-Length") == 0) continue;
        // "Name;" is libcurl's way of sending a header with an empty value.
        if (!appendHeader(value.empty() ? name + ";" : name + ": " + value)) {
            return unsent(std::move(impl), CURLE_OUT_OF_MEMORY, "header not taken: " + name);
        }
    }
    // Nothing beyond the caller's headers (and Host): no Accept, no 100-continue.
    for (const char* line : {"Accept:", "Expect:"}) {
        if (!appendHeader(line))
            return unsent(std::move(impl), CURLE_OUT_OF_MEMORY, "header not taken: " + std::string(line));
    }
    // The body is copied into Impl because libcurl reads it later, through POSTFIELDS or onRead,
    // after request may be gone.
    impl->body = request.body;
    impl->maxResponseBytes = request.maxResponseBytes;

    CURL* e = impl->easy;
    Impl* raw = impl.get();
    // A URL shorter than eight bytes counts as not secure, and the scheme is compared without
    // regard to case.
    const bool secure = request.url.size() >= 8 && strncasecmp(request.url.c_str(), "https://", 8) == 0;
    OptionSetter options(*curl, e);
    // For the timeout, 60 s becomes 60000 ms, and 0 or less becomes 0, which libcurl takes as no
    // limit. The header list, body and error buffer live in raw's Impl, which the connection
    // keeps. The pointers given to libcurl therefore stay valid, and every callback receives raw
    // as its data.
    options.set("CURLOPT_URL", CURLOPT_URL, request.url.c_str())
        .set("CURLOPT_PROTOCOLS_STR", CURLOPT_PROTOCOLS_STR, "http,https")
        // An https exchange never follows a redirect to plain http.
        .set("CURLOPT_REDIR_PROTOCOLS_STR", CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https")
        .set("CURLOPT_FOLLOWLOCATION", CURLOPT_FOLLOWLOCATION, request.sendOnce ? 0L : 1L)
        .set("CURLOPT_MAXREDIRS", CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects))
        .set("CURLOPT_SSL_VERIFYPEER", CURLOPT_SSL_VERIFYPEER, 1L)
        .set("CURLOPT_SSL_VERIFYHOST", CURLOPT_SSL_VERIFYHOST, 2L)
        .set("CURLOPT_NOSIGNAL", CURLOPT_NOSIGNAL, 1L)
        .set("CURLOPT_TIMEOUT_MS", CURLOPT_TIMEOUT_MS,
             static_cast<long>(request.timeoutInterval > 0 ? request.timeoutInterval * 1000 : 0))
        .set("CURLOPT_POST", CURLOPT_POST, 1L)
        .set("CURLOPT_POSTFIELDSIZE_LARGE", CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(raw->body.size()))
        .set("CURLOPT_HTTPHEADER", CURLOPT_HTTPHEADER, raw->headers)
        .set("CURLOPT_HEADERFUNCTION", CURLOPT_HEADERFUNCTION, &Impl::onHeader)
        .set("CURLOPT_HEADERDATA", CURLOPT_HEADERDATA, static_cast<void*>(raw))
        .set("CURLOPT_WRITEFUNCTION", CURLOPT_WRITEFUNCTION, &Impl::onWrite)
        .set("CURLOPT_WRITEDATA", CURLOPT_WRITEDATA, static_cast<void*>(raw))
        .set("CURLOPT_ERRORBUFFER", CURLOPT_ERRORBUFFER, static_cast<char*>(raw->errorBuffer));
    if (request.sendOnce) {
        // The body is streamed through onRead, and onSeek allows only the initial rewind. Any
        // attempt to send the body a second time therefore fails the transfer instead.
        options.set("CURLOPT_FRESH_CONNECT", CURLOPT_FRESH_CONNECT, 1L)
            .set("CURLOPT_FORBID_REUSE", CURLOPT_FORBID_REUSE, 1L)
            .set("CURLOPT_READFUNCTION", CURLOPT_READFUNCTION, &Impl::onRead)
            .set("CURLOPT_READDATA", CURLOPT_READDATA, static_cast<void*>(raw))
            .set("CURLOPT_SEEKFUNCTION", CURLOPT_SEEKFUNCTION, &Impl::onSeek)
            .set("CURLOPT_SEEKDATA", CURLOPT_SEEKDATA, static_cast<void*>(raw));
    } else {
        options.set("CURLOPT_POSTFIELDS", CURLOPT_POSTFIELDS, raw->body.data());
    }
    const std::string ca = certificateAuthorityFile();
    // libcurl copies string options, so ca need only last through this call. An empty path skips
    // the set and leaves libcurl's default store.
    if (!ca.empty()) options.set("CURLOPT_CAINFO", CURLOPT_CAINFO, ca.c_str());
    // One check suffices because a refusal stops all later sets. The error names the first refused
    // option and libcurl's text for its code.
    if (options.refused()) {
        return unsent(
            std::move(impl), options.code(),
            std::string("option not taken: ") + options.refused() + ": " + curl->easyStrerror(options.code()));
    }

    std::shared_ptr<UrlConnection> connection(new UrlConnection(std::move(impl)));
    // On refusal the connection is dropped here, and ~Impl frees the easy handle and header list.
    // The caller gets none, and the delegate hears nothing.
    if (!driver.add(e, connection)) return nullptr;
    return connection;
}

void UrlConnection::cancel() {
    // finished is set first, so a second cancel or a later complete does nothing.
    if (impl_->finished) return;
    impl_->finished = true;
    impl_->silence();
    CurlDriver::Current().remove(impl_->easy);  // may release this connection's last owner elsewhere
}

bool UrlConnection::isFinished() const { return impl_->finished; }

size_t UrlConnection::expectedBodyLength() const {
    curl_off_t length = -1;
    // This returns 0 when there is no easy handle, when the query fails, or when the length is
    // unknown (-1) or zero. For example, an announced 20 MB with the default limit gives 16777216.
    if (!impl_->easy ||
        impl_->curl->easyGetinfo(impl_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length <= 0) {
        return 0;
    }
    return std::min(static_cast<size_t>(length), impl_->maxResponseBytes);
}

size_t UrlConnection::Impl::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* impl = static_cast<Impl*>(self);
    size_t length = size * count;
    // A status line starts a new response: a redirect, an interim answer or the final one.
    if (length >= 5 && std::string_view(data, 5) == "HTTP/") {
        // The status is read from the digits right after the first space. "HTTP/1.1 302 Found"
        // gives 302, and a line without a space or digits gives 0. responseBytes is reset so that
        // each response's body is measured on its own.
        std::string_view line(data, length);
        int status = 0;
        auto space = line.find(' ');
        if (space != std::string_view::npos) {
            for (size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
                status = status * 10 + (line[i] - '0');
            }
        }
        Event event;
        event.isResponse = true;
        event.statusCode = status;
        impl->pending.push_back(std::move(event));
        impl->responseBytes = 0;
    }
    // Returning the full length tells libcurl the header was taken; any other count aborts the
    // transfer.
    return length;
}

size_t UrlConnection::Impl::onWrite(char* data, size_t size, size_t count, void* self) {
    auto* impl = static_cast<Impl*>(self);
    size_t length = size * count;
    impl->responseBytes += length;
    // For example, with a limit of 10 and 6 bytes already counted, a 5-byte chunk makes 11. The
    // transfer stops, and tooLarge later picks the TooLarge message.
    if (impl->responseBytes > impl->maxResponseBytes) {
        impl->tooLarge = true;
        return 0;  // libcurl stops the transfer with a write error
    }
    // Consecutive chunks join the last data event, so they reach the delegate in one call. A
    // status line makes the next chunk start a new event.
    if (impl->pending.empty() || impl->pending.back().isResponse) impl->pending.emplace_back();
    impl->pending.back().data.append(data, length);
    return length;
}

size_t UrlConnection::Impl::onRead(char* buffer, size_t size, size_t count, void* self) {
    auto* impl = static_cast<Impl*>(self);
    // For example, a 10-byte body read into a 4-byte buffer gives 4, 4, 2, then 0. libcurl takes
    // the 0 as the end of the body.
    const size_t n = std::min(size * count, impl->body.size() - impl->bodySent);
    std::memcpy(buffer, impl->body.data() + impl->bodySent, n);
    impl->bodySent += n;
    return n;
}

int UrlConnection::Impl::onSeek(void* self, curl_off_t offset, int origin) {
    auto* impl = static_cast<Impl*>(self);
    // Before the first byte went out nothing can have reached the server.
    if (offset == 0 && origin == SEEK_SET && impl->bodySent == 0) return CURL_SEEKFUNC_OK;
    return CURL_SEEKFUNC_FAIL;
}

void UrlConnection::Impl::deliverPending(UrlConnection& self) {
    // Both are rechecked before every event because a delegate call may cancel, which silences and
    // clears pending. keep holds the delegate through its call after silence drops the member.
    while (!pending.empty() && delegate && !finished) {
        Event event = std::move(pending.front());
        pending.erase(pending.begin());
        auto keep = delegate;
        if (event.isResponse) {
            keep->connectionDidReceiveResponse(self, event.statusCode);
        } else {
            keep->connectionDidReceiveData(self, reinterpret_cast<const uint8_t*>(event.data.data()),
                                           event.data.size());
        }
    }
}

void UrlConnection::Impl::complete(UrlConnection& self, CURLcode result) {
    if (finished) return;
    // On success the last events come before the finish; on failure silence drops them unread. The
    // recheck catches a delegate that cancelled while receiving them.
    if (result == CURLE_OK) deliverPending(self);
    if (finished || !delegate) return;
    finished = true;
    auto keep = delegate;
    // silence runs before the report, so the delegate's finish or failure call is its last. keep
    // holds the delegate through that call.
    silence();
    if (result == CURLE_OK) {
        keep->connectionDidFinishLoading(self);
    } else {
        keep->connectionDidFailWithError(self, urlErrorFor(*curl, result, errorBuffer, tooLarge));
    }
}

void UrlConnection::Impl::fail(UrlConnection& self, const UrlError& error) {
    // A cancel that came first makes this do nothing, so a cancelled unsent connection reports
    // nothing.
    if (finished || !delegate) return;
    finished = true;
    auto keep = delegate;
    silence();
    keep->connectionDidFailWithError(self, error);
}

void UrlConnection::Impl::silence() {
    delegate.reset();
    pending.clear();
}

// The description a person reads is in the interface's language, from the
// localisation tables; the debug description keeps curl's own words.
UrlError urlErrorFor(const CurlLibrary& curl, CURLcode code, const char* detail, bool tooLarge) {
    UrlError error;
    error.code = static_cast<int>(code);
    // libcurl's error-buffer text is preferred when it wrote one; otherwise the generic text for
    // the code is used.
    std::string own = detail && *detail ? detail : curl.easyStrerror(code);
    error.debugDescription = "transport error " + std::to_string(error.code) + ": " + own;
    // tooLarge wins over the code, because that write error comes only from onWrite stopping the
    // transfer.
    if (tooLarge) {
        error.localizedDescription = localizedString("URLError.TooLarge");
        error.debugDescription += " (answer larger than allowed)";
        return error;
    }
    const char* key = "URLError.Other";
    // Only resolution, connect, URL and TLS failures mark the request unsent, since each ends
    // before a request could go out. Timeouts and lost connections stay as possibly sent.
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR: error.requestUnsent = true; break;
        default: break;
    }
    // A code with no case keeps "URLError.Other". CURLE_COULDNT_CONNECT gets the same text that
    // unsent() uses.
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: key = "URLError.TimedOut"; break;
        case CURLE_COULDNT_CONNECT: key = "URLError.CannotConnect"; break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: key = "URLError.CannotFindHost"; break;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: key = "URLError.BadURL"; break;
        case CURLE_TOO_MANY_REDIRECTS: key = "URLError.TooManyRedirects"; break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR: key = "URLError.SecureConnection"; break;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE: key = "URLError.ConnectionLost"; break;
        default: break;
    }
    error.localizedDescription = localizedString(key);
    return error;
}

}  // namespace kv
