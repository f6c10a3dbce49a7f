#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlLibrary.h"

namespace kv {

class UrlConnection;

// The one libcurl multi handle of the process, driven by the main run loop:
// libcurl's sockets become loop sources and its time-out requests loop
// timers. Time-outs themselves are judged by libcurl in real time; a loop
// timer only gives it the chance to look, so a virtual clock cannot cut an
// exchange short. libcurl itself is opened at the first request.
class CurlDriver {
public:
    static CurlDriver& Current();

    // libcurl, opened and its multi handle made at the first call; none,
    // with the reason in `error`, when that cannot be done. A failure is
    // not remembered: the next request tries again.
    const CurlLibrary* library(std::string& error);
    // Adds a prepared transfer; false when libcurl refuses it.
    bool add(CURL* easy, std::shared_ptr<UrlConnection> connection);
    // Drops a transfer without reporting anything.
    void remove(CURL* easy);

    // Tests: the file to open as libcurl from the next request on, and
    // whether it was taken (not while a transfer is under way). The multi
    // handle made so far is closed with its connections.
    bool useLibraryFile(const std::string& file);
    // Tests: a table of entry points to use from the next request on instead
    // of opening the file (libcurl's own, with one entry replaced), until
    // useLibraryFile; the same conditions.
    bool useLibraryTable(const CurlLibrary* table);

private:
    CurlDriver();
    static int socketCallback(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int timerCallback(CURLM* multi, long timeoutMs, void* self);
    void onSocket(int fd, int events);
    void onTimer();
    // Hands what the last libcurl call collected to the delegates.
    void afterAction();
    // Closes the multi handle made so far with its loop sources and timer.
    void closeMulti();

    std::string file_;
    const CurlLibrary* table_ = nullptr;  // tests' table in place of the file's
    const CurlLibrary* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    std::map<curl_socket_t, RunLoop::Id> sources_;
    RunLoop::Id timer_ = 0;
    std::map<CURL*, std::shared_ptr<UrlConnection>> active_;
};

}  // namespace kv
