/*
 * Runs every transfer through one libcurl multi handle that the main run loop drives. library()
 * opens libcurl and makes the multi handle on first use, and registers socketCallback and
 * timerCallback with this driver as their data. libcurl then calls these to ask for loop sources
 * and a loop timer. When a source fires or the timer ends, onSocket or onTimer calls
 * multiSocketAction. afterAction then hands the collected events to each connection and completes
 * the transfers that finished. active_ owns each running connection by its easy handle, and add
 * fails until library() has succeeded.
 */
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

// file_ starts as the build's default and table_ stays unset, so the first library() call opens
// that file.
CurlDriver::CurlDriver() : file_(CurlLibrary::defaultFile()) {}

const CurlLibrary* CurlDriver::library(std::string& error) {
    // Once multi_ exists, the cached table is returned and error is left untouched. A failure
    // stores nothing, so curl_ and multi_ stay null and the next call repeats every step.
    if (multi_) return curl_;
    const CurlLibrary* curl = table_ ? table_ : CurlLibrary::open(file_, error);
    if (!curl) return nullptr;
    CURLM* multi = curl->multiInit();
    if (!multi) {
        error = "libcurl made no multi handle";
        return nullptr;
    }
    // Both callbacks are registered before multi_ is published, so no transfer can be added while
    // they are missing.
    curl->multiSetopt(multi, CURLMOPT_SOCKETFUNCTION, &CurlDriver::socketCallback);
    curl->multiSetopt(multi, CURLMOPT_SOCKETDATA, this);
    curl->multiSetopt(multi, CURLMOPT_TIMERFUNCTION, &CurlDriver::timerCallback);
    curl->multiSetopt(multi, CURLMOPT_TIMERDATA, this);
    curl_ = curl;
    multi_ = multi;
    return curl_;
}

void CurlDriver::closeMulti() {
    // The loop sources and timer go before the multi handle is cleaned up, so no loop callback
    // fires afterwards into a freed handle.
    if (!multi_) return;
    auto& loop = RunLoop::Current();
    for (auto& [socket, source] : sources_) loop.removeSource(source);
    sources_.clear();
    if (timer_) loop.cancelTimer(timer_);
    timer_ = 0;
    curl_->multiCleanup(multi_);
    multi_ = nullptr;
    curl_ = nullptr;
}

bool CurlDriver::useLibraryFile(const std::string& file) {
    // Refused while active_ holds transfers, because closeMulti would clean up the multi handle
    // under them.
    if (!active_.empty()) return false;
    closeMulti();
    file_ = file;
    // Clearing the table makes the next library() open the new file.
    table_ = nullptr;
    return true;
}

bool CurlDriver::useLibraryTable(const CurlLibrary* table) {
    if (!active_.empty()) return false;
    closeMulti();
    table_ = table;
    return true;
}

bool CurlDriver::add(CURL* easy, std::shared_ptr<UrlConnection> connection) {
    if (!multi_) return false;
    // The connection is stored before multiAddHandle because libcurl may call timerCallback during
    // it. On refusal the entry is taken out again, so active_ lists only handles that libcurl
    // holds.
    active_[easy] = std::move(connection);
    if (curl_->multiAddHandle(multi_, easy) != CURLM_OK) {
        active_.erase(easy);
        return false;
    }
    return true;
}

void CurlDriver::remove(CURL* easy) {
    auto it = active_.find(easy);
    if (it == active_.end()) return;
    curl_->multiRemoveHandle(multi_, easy);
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
    // Maps libcurl's wish for this socket onto loop events. For example, CURL_POLL_INOUT becomes
    // Readable|Writable, and CURL_POLL_REMOVE only drops the old source.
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
    // A negative timeout means libcurl wants no timer, so the old one is only cancelled. For
    // example, 250 ms becomes a 0.25 s loop delay.
    if (timeoutMs < 0) return 0;
    driver->timer_ = loop.scheduleTimer(static_cast<double>(timeoutMs) / 1000.0, [driver] { driver->onTimer(); });
    return 0;
}

void CurlDriver::onSocket(int fd, int events) {
    // Readable|Error, for example, gives CURL_CSELECT_IN|CURL_CSELECT_ERR, so libcurl acts on this
    // socket's transfers only.
    int flags = 0;
    if (events & RunLoop::Readable) flags |= CURL_CSELECT_IN;
    if (events & RunLoop::Writable) flags |= CURL_CSELECT_OUT;
    if (events & RunLoop::Error) flags |= CURL_CSELECT_ERR;
    int running = 0;
    curl_->multiSocketAction(multi_, fd, flags, &running);
    afterAction();
}

void CurlDriver::onTimer() {
    // The fired timer's id is cleared first, so timerCallback never cancels a stale id during the
    // action below.
    timer_ = 0;
    int running = 0;
    curl_->multiSocketAction(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    afterAction();
}

void CurlDriver::afterAction() {
    // What arrived so far, in order, for every transfer still running.
    std::vector<std::shared_ptr<UrlConnection>> snapshot;
    // Connections are copied first because a delegate may cancel, and cancel erases from active_
    // while this loop runs. The copies also keep each connection alive through its call.
    snapshot.reserve(active_.size());
    for (auto& [easy, connection] : active_) snapshot.push_back(connection);
    for (auto& connection : snapshot) connection->impl_->deliverPending(*connection);

    CURLMsg* message;
    int left = 0;
    // Each DONE transfer leaves active_ and the multi handle before complete reports it. Handles
    // no longer in active_, such as cancelled ones, are skipped.
    while ((message = curl_->multiInfoRead(multi_, &left))) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        auto it = active_.find(easy);
        if (it == active_.end()) continue;
        auto connection = it->second;
        active_.erase(it);
        curl_->multiRemoveHandle(multi_, easy);
        connection->impl_->complete(*connection, result);
    }
}

}  // namespace kv
