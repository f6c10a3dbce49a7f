#include "src/Core/Exchange/EXExchangeClient.h"

#include <algorithm>
#include <atomic>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Memory.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "src/Core/Exchange/EXStateChangingRequest.h"

namespace {
std::atomic<double> timeoutInterval{30.0};
constexpr const char* kNullResponse = "ExchangeClientNullResponse";
// An answer this long (a statement of some thousands of lines) leaves
// megabytes freed once it is read and stored.
constexpr size_t kLongAnswer = 256 * 1024;
}  // namespace

bool EXExchangeClient::isAnswerLost(const kv::ExceptionPtr& error) {
    if (!error) return false;
    const auto& name = error->name();
    return name == kAnswerLost || name == kNullResponse || name == kHttpStatus;
}

double EXExchangeClient::TimeoutInterval() { return timeoutInterval.load(); }
void EXExchangeClient::setTimeoutInterval(double seconds) { timeoutInterval.store(seconds); }

std::shared_ptr<EXExchangeClient> EXExchangeClient::initWithUrl(std::string url,
                                                                std::shared_ptr<EXExchangeClientEventHandler> handler) {
    auto client = std::make_shared<EXExchangeClient>();
    client->_url = std::move(url);
    client->_eventHandler = handler;
    return client;
}

void EXExchangeClient::handleAsync(const EXRequestPtr& request) {
    std::lock_guard lock(_lock);
    if (_cancelled) {
        throw kv::Exception("CancelledExchangeClient",
                            "Calling handleAsync after a call to cancelAsync, reset ExchangeClient first!");
    }
    if (_isRunning) {
        throw kv::Exception("InRunningExchangeClient", "ExchangeClient is running and cannot handle new request!");
    }
    if (!request) throw kv::Exception("ExchangeClientConnectionInit", "Connection is null");
    _request = request;
    _dataStream.clear();
    _status = 0;
    auto self = std::static_pointer_cast<EXExchangeClient>(shared_from_this());

    // A request that could not be built is never posted; its sender learns of
    // the failure like any other, on a later turn.
    if (request->Error()) {
        _isRunning = true;
        kv::RunLoop::Current().post([self, request] {
            self->exchangeException(EXExchangeExceptionEventArgs::initWithRequest(request, request->Error()));
            std::lock_guard lock(self->_lock);
            self->_isRunning = false;
        });
        return;
    }

    const std::string& body = request->Data();
    const std::string length = std::to_string(body.size());  // UTF-8 bytes
    kv::UrlRequest http;
    http.url = _url;
    http.body = body;
    http.timeoutInterval = TimeoutInterval();
    // The bank may act on it: it must not reach the bank twice.
    http.sendOnce = EXStateChangingRequest::changesBankState(*request);
    http.headers = {
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"length", length},
        {"vemra.mobile.os", "iOS"},
        {"vemra.mobile.app.version", kv::Bundle::infoValue("CFBundleShortVersionString")},
        {"vemra.mobile.app.bank", kv::Bundle::infoValue("CFBundleName")},
        {"Content-Length", length},
    };
    auto connection = kv::UrlConnection::start(http, self);
    if (!connection) throw kv::Exception("ExchangeClientConnectionInit", "Connection is null");
    _isRunning = true;
}

void EXExchangeClient::cancelAsync() {
    std::lock_guard lock(_lock);
    _cancelled = true;
}

void EXExchangeClient::rest() {
    std::lock_guard lock(_lock);
    if (!_isRunning) _cancelled = false;
}

bool EXExchangeClient::isRunning() const {
    std::lock_guard lock(_lock);
    return _isRunning;
}

std::shared_ptr<EXExchangeClientEventHandler> EXExchangeClient::listener() const {
    std::lock_guard lock(_lock);
    return _cancelled ? nullptr : _eventHandler.lock();
}

void EXExchangeClient::exchangeCompleted(const std::shared_ptr<EXExchangeCompletedEventArgs>& args) {
    if (auto handler = listener()) handler->onExchangeCompleted(args);
}

void EXExchangeClient::exchangeException(const std::shared_ptr<EXExchangeExceptionEventArgs>& args) {
    if (auto handler = listener()) handler->onExchangeException(args);
}

void EXExchangeClient::connectionDidReceiveResponse(kv::UrlConnection&, int statusCode) {
    kv::logInfo("connection received new response");
    _dataStream.clear();
    _status = statusCode;
}

void EXExchangeClient::connectionDidReceiveData(kv::UrlConnection& connection, const uint8_t* data, size_t length) {
    kv::logInfo("connection received data");
    try {
        // A long answer comes in many pieces: the body's buffer is made once,
        // as large as the response announced, instead of growing piece by piece.
        if (_dataStream.empty()) _dataStream.reserve(std::max(connection.expectedBodyLength(), length));
        _dataStream.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::exception& e) {
        kv::logError(std::string("connection didReceiveData exception, reason: ") + e.what());
    }
}

void EXExchangeClient::connectionDidFailWithError(kv::UrlConnection&, const kv::UrlError& error) {
    kv::logError("connection failed with error, reason: " + error.debugDescription);
    const char* name = error.requestUnsent ? "ExchangeClientConnectionFail" : kAnswerLost;
    auto failure = std::make_shared<kv::Exception>(name, error.localizedDescription);
    exchangeException(EXExchangeExceptionEventArgs::initWithRequest(_request, failure));
    std::lock_guard lock(_lock);
    _isRunning = false;
}

void EXExchangeClient::connectionDidFinishLoading(kv::UrlConnection&) {
    kv::logInfo("connection finished loading");
    if (_status < 200 || _status > 299) {
        // The body of an error status is the web server's page, not the bank's answer.
        kv::logError("connection answered with HTTP status " + std::to_string(_status));
        _dataStream.clear();
        auto failure = std::make_shared<kv::Exception>(
            kHttpStatus, "The server answered with HTTP status " + std::to_string(_status) + ".");
        exchangeException(EXExchangeExceptionEventArgs::initWithRequest(_request, failure));
    } else if (!_dataStream.empty()) {
        std::optional<std::string> text;
        if (kv::text::isValidUtf8(_dataStream)) text = std::move(_dataStream);
        _dataStream.clear();
        const bool longAnswer = text && text->size() >= kLongAnswer;
        exchangeCompleted(
            EXExchangeCompletedEventArgs::initWithRequest(_request, EXRespond::initWithData(std::move(text))));
        // Read, stored and let go: what it was read into goes back to the
        // system, on a turn of its own (some milliseconds after a statement
        // of thousands of lines), so that what the answer changed is drawn first.
        if (longAnswer) kv::RunLoop::Current().post([] { kv::memory::giveBackFreed(); });
    } else {
        auto failure = std::make_shared<kv::Exception>(kNullResponse, "Response data string is null");
        exchangeException(EXExchangeExceptionEventArgs::initWithRequest(_request, failure));
    }
    std::lock_guard lock(_lock);
    _isRunning = false;
}
