#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/net/UrlConnection.h"
#include "src/Core/Exchange/EXExchangeClientEventHandler.h"
#include "src/Core/Exchange/EXExchangeCompletedEventArgs.h"
#include "src/Core/Exchange/EXExchangeExceptionEventArgs.h"
#include "src/Core/Exchange/EXRequest.h"

// One HTTP POST exchange with the bank server: posts a request's body and
// reports the answer text, or the failure, to its handler on the main run
// loop. The connection keeps the client alive until it has reported; the
// handler is not owned: one that has gone by then is told nothing.
class EXExchangeClient : public kv::Object, public kv::UrlConnectionDelegate {
public:
    static std::shared_ptr<EXExchangeClient> initWithUrl(std::string url,
                                                         std::shared_ptr<EXExchangeClientEventHandler> handler);

    // Starts the exchange. Raises "CancelledExchangeClient" after cancelAsync,
    // "InRunningExchangeClient" while running and "ExchangeClientConnectionInit"
    // when no connection can be made. A request that carries a build error is
    // not posted: that error is reported as the exchange's failure. A final
    // HTTP status outside 2xx is reported as "ExchangeClientHttpStatus", a
    // server error: the body of an error page is no answer of the bank.
    void handleAsync(const EXRequestPtr& request);
    // Makes the client silent; the exchange goes on but reports nothing.
    void cancelAsync();
    // Re-arms a silent client that is not running.
    void rest();
    bool isRunning() const;

    // Pass an outcome on to the handler unless the client was silenced.
    void exchangeCompleted(const std::shared_ptr<EXExchangeCompletedEventArgs>& args);
    void exchangeException(const std::shared_ptr<EXExchangeExceptionEventArgs>& args);

    // Whether a failure came after the request may have reached the bank and
    // before any answer came back (the connection dropped or timed out, the
    // answer was empty, an HTTP error status): the bank may have acted on it.
    // A failure to connect, a request never posted and every answer the bank
    // gave are not.
    static bool isAnswerLost(const kv::ExceptionPtr& error);
    static constexpr const char* kAnswerLost = "ExchangeClientAnswerLost";
    static constexpr const char* kHttpStatus = "ExchangeClientHttpStatus";

    // Seconds an exchange may take; 30 unless a test shortens it.
    static double TimeoutInterval();
    static void setTimeoutInterval(double seconds);

    void connectionDidReceiveResponse(kv::UrlConnection& connection, int statusCode) override;
    void connectionDidReceiveData(kv::UrlConnection& connection, const uint8_t* data, size_t length) override;
    void connectionDidFailWithError(kv::UrlConnection& connection, const kv::UrlError& error) override;
    void connectionDidFinishLoading(kv::UrlConnection& connection) override;

private:
    // The handler to tell: none when the client was silenced or the handler has gone.
    std::shared_ptr<EXExchangeClientEventHandler> listener() const;

    std::string _url;
    std::weak_ptr<EXExchangeClientEventHandler> _eventHandler;
    bool _cancelled = false;
    bool _isRunning = false;
    EXRequestPtr _request;
    std::string _dataStream;
    int _status = 0;                                 // of the newest response
    std::shared_ptr<kv::UrlConnection> _connection;  // declared; the started connection owns this client
    mutable std::mutex _lock;
};
