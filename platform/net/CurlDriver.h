#pragma once

#include <curl/curl.h>

#include <map>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace kv {

class UrlConnection;

// The one libcurl multi handle of the process, driven by the main run loop:
// libcurl's sockets become loop sources and its time-out requests loop
// timers. Time-outs themselves are judged by libcurl in real time; a loop
// timer only gives it the chance to look, so a virtual clock cannot cut an
// exchange short.
class CurlDriver {
public:
    static CurlDriver& Current();

    // Adds a prepared transfer; false when libcurl refuses it.
    bool add(CURL* easy, std::shared_ptr<UrlConnection> connection);
    // Drops a transfer without reporting anything.
    void remove(CURL* easy);

private:
    CurlDriver();
    static int socketCallback(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int timerCallback(CURLM* multi, long timeoutMs, void* self);
    void onSocket(int fd, int events);
    void onTimer();
    // Hands what the last libcurl call collected to the delegates.
    void afterAction();

    CURLM* multi_ = nullptr;
    std::map<curl_socket_t, RunLoop::Id> sources_;
    RunLoop::Id timer_ = 0;
    std::map<CURL*, std::shared_ptr<UrlConnection>> active_;
};

}  // namespace kv
