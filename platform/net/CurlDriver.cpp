#include "platform/net/CurlDriver.h"

#include <vector>

#include "platform/foundation/Log.h"
#include "platform/net/UrlConnectionImpl.h"

namespace kv {

CurlDriver& CurlDriver::Current() {
    // Never destroyed: libcurl must not be torn down under late static destructors.
    static CurlDriver* driver = new CurlDriver();
    return *driver;
}

CurlDriver::CurlDriver() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlDriver::socketCallback);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlDriver::timerCallback);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

bool CurlDriver::add(CURL* easy, std::shared_ptr<UrlConnection> connection) {
    if (!multi_) return false;
    active_[easy] = std::move(connection);
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        active_.erase(easy);
        return false;
    }
    return true;
}

void CurlDriver::remove(CURL* easy) {
    auto it = active_.find(easy);
    if (it == active_.end()) return;
    curl_multi_remove_handle(multi_, easy);
    // The connection may be released by this erase; keep it until the map is consistent.
    auto keep = std::move(it->second);
    active_.erase(it);
}

int CurlDriver::socketCallback(CURL*, curl_socket_t socket, int what, void* self, void*) {
    auto* driver = static_cast<CurlDriver*>(self);
    auto& loop = RunLoop::Current();
    // Always replace the loop source: a loop that was reset meanwhile has
    // forgotten the old one.
    auto it = driver->sources_.find(socket);
    if (it != driver->sources_.end()) {
        loop.removeSource(it->second);
        driver->sources_.erase(it);
    }
    if (what == CURL_POLL_REMOVE) return 0;
    int events = 0;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= RunLoop::Readable;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= RunLoop::Writable;
    driver->sources_[socket] =
        loop.addSource(socket, events, [driver](int fd, int ready) { driver->onSocket(fd, ready); });
    return 0;
}

int CurlDriver::timerCallback(CURLM*, long timeoutMs, void* self) {
    auto* driver = static_cast<CurlDriver*>(self);
    auto& loop = RunLoop::Current();
    if (driver->timer_) loop.cancelTimer(driver->timer_);
    driver->timer_ = 0;
    if (timeoutMs < 0) return 0;
    driver->timer_ = loop.scheduleTimer(static_cast<double>(timeoutMs) / 1000.0, [driver] { driver->onTimer(); });
    return 0;
}

void CurlDriver::onSocket(int fd, int events) {
    int flags = 0;
    if (events & RunLoop::Readable) flags |= CURL_CSELECT_IN;
    if (events & RunLoop::Writable) flags |= CURL_CSELECT_OUT;
    if (events & RunLoop::Error) flags |= CURL_CSELECT_ERR;
    int running = 0;
    curl_multi_socket_action(multi_, fd, flags, &running);
    afterAction();
}

void CurlDriver::onTimer() {
    timer_ = 0;
    int running = 0;
    curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    afterAction();
}

void CurlDriver::afterAction() {
    // What arrived so far, in order, for every transfer still running.
    std::vector<std::shared_ptr<UrlConnection>> snapshot;
    snapshot.reserve(active_.size());
    for (auto& [easy, connection] : active_) snapshot.push_back(connection);
    for (auto& connection : snapshot) connection->impl_->deliverPending(*connection);

    CURLMsg* message;
    int left = 0;
    while ((message = curl_multi_info_read(multi_, &left))) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        auto it = active_.find(easy);
        if (it == active_.end()) continue;
        auto connection = it->second;
        active_.erase(it);
        curl_multi_remove_handle(multi_, easy);
        connection->impl_->complete(*connection, result);
    }
}

}  // namespace kv
