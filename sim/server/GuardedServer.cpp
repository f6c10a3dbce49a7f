#include "sim/server/GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the server is stopping.
constexpr auto kSlice = std::chrono::milliseconds(50);
// The request line and header lines of one request together.
constexpr size_t kHeadBytes = 64u << 10;
// The chunk-size lines around a chunked body.
constexpr size_t kChunkFraming = 64u << 10;

// Set while the accepting thread answers a connection beyond the limit.
thread_local bool turningAway = false;
// Set by a handler whose request is to get no answer at all.
thread_local bool leftUnanswered = false;

// The library's connections, served by a fixed number of workers. At most
// maxConnections are open at once (served or waiting); the next one runs its
// task on the accepting thread, which answers it 503 and closes it unread.
class ConnectionPool : public httplib::TaskQueue {
public:
    ConnectionPool(size_t workers, size_t maxConnections) : max_(std::max<size_t>(maxConnections, 1)) {
        for (size_t i = 0; i < std::max<size_t>(workers, 1); ++i) threads_.emplace_back([this] { work(); });
    }

    void enqueue(std::function<void()> task) override {
        {
            std::lock_guard lock(mutex_);
            if (waiting_.size() + busy_ < max_) {
                waiting_.push_back(std::move(task));
                ready_.notify_one();
                return;
            }
        }
        turningAway = true;
        task();
        turningAway = false;
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (auto& t : threads_) t.join();
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            auto task = std::move(waiting_.front());
            waiting_.pop_front();
            ++busy_;
            lock.unlock();
            task();
            lock.lock();
            --busy_;
        }
    }

    const size_t max_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> waiting_;
    size_t busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// One connection's socket, read through a small buffer. Reads wait at most the
// read timeout and never past the request's deadline, and stop at the bytes
// the request is allowed; writes wait at most the write timeout.
class GuardedStream final : public httplib::Stream {
public:
    GuardedStream(socket_t sock, const ServingLimits& limits, const std::atomic<socket_t>& listening)
        : sock_(sock), limits_(limits), listening_(listening) {}

    // Whether a next request starts within the idle time.
    bool awaitRequest() const { return buffered() || waitFor(POLLIN, Clock::now() + limits_.idleTimeout, true); }
    // A request may take its head, the largest body, and a chunked body's framing.
    void beginRequest() {
        deadline_ = Clock::now() + limits_.requestTimeout;
        allowance_ = kHeadBytes + limits_.maxBodyBytes + kChunkFraming;
        overflowed_ = false;
        leftUnanswered = false;
    }
    // Whether the request sent more than it was allowed.
    bool overflowed() const { return overflowed_; }
    // Reads and drops what the client still sends, until it stops or the
    // request's time is up, so that it can read the answer before the close.
    void drain() {
        char sink[4096];
        while (waitFor(POLLIN, std::min(Clock::now() + limits_.readTimeout, deadline_), true) &&
               ::recv(sock_, sink, sizeof sink, 0) > 0) {
        }
    }

    bool is_readable() const override {
        return buffered() || waitFor(POLLIN, std::min(Clock::now() + limits_.readTimeout, deadline_), true);
    }
    bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + limits_.writeTimeout, false); }

    ssize_t read(char* ptr, size_t size) override {
        if (allowance_ == 0) {
            overflowed_ = true;
            return -1;
        }
        size = std::min(size, allowance_);
        if (!buffered()) {
            if (!is_readable()) return -1;
            ssize_t n;
            do {
                n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            begin_ = 0;
            end_ = static_cast<size_t>(n);
        }
        size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_ + begin_, n);
        begin_ += n;
        allowance_ -= n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (leftUnanswered || !is_writable()) return -1;
        ssize_t n;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    bool buffered() const { return begin_ < end_; }

    // Waits for the events until the time; a wait for a request gives up as
    // soon as the server stops.
    bool waitFor(short events, Clock::time_point until, bool endsWithServer) const {
        while (!endsWithServer || listening_ != INVALID_SOCKET) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{sock_, events, 0};
            int r = ::poll(&p, 1, static_cast<int>(std::min(left, kSlice).count()));
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return false;
        }
        return false;
    }

    void address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (get(sock_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || addr.ss_family != AF_INET) return;
        const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        ip = text;
        port = ntohs(in->sin_port);
    }

    const socket_t sock_;
    const ServingLimits& limits_;
    const std::atomic<socket_t>& listening_;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
    Clock::time_point deadline_ = Clock::now();
    size_t allowance_ = 0;
    bool overflowed_ = false;
};

// The stream of the request this thread is reading, for the error handler.
thread_local const GuardedStream* reading = nullptr;

void closeSocket(socket_t sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

}  // namespace

void GuardedServer::closeUnanswered() { leftUnanswered = true; }

GuardedServer::GuardedServer(const ServingLimits& limits) : limits_(limits) {
    set_keep_alive_max_count(limits_.keepAliveRequests);
    new_task_queue = [this] { return new ConnectionPool(limits_.workers, limits_.maxConnections); };
    set_payload_max_length(limits_.maxBodyBytes);
    set_read_timeout(limits_.readTimeout);
    set_write_timeout(limits_.writeTimeout);
    // A body over the limit: the library answers 413 to a declared length, and
    // a chunked one ends in a failed read; both get the same plain answer, and
    // the connection closes once the client has sent the rest.
    set_error_handler(HandlerWithResponse([this](const httplib::Request&, httplib::Response& res) {
        const bool tooLong = res.status == 413 || (reading && reading->overflowed());
        if (!tooLong || !res.body.empty()) return HandlerResponse::Unhandled;
        res.status = 413;
        res.set_content("request body larger than " + std::to_string(limits_.maxBodyBytes) + " bytes\n", "text/plain");
        return HandlerResponse::Handled;
    }));
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    if (turningAway) {
        static const std::string busy =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 26\r\n"
            "Connection: close\r\n\r\ntoo many open connections\n";
        (void)::send(sock, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        closeSocket(sock);
        return false;
    }
    GuardedStream stream(sock, limits_, svr_sock_);
    reading = &stream;
    bool served = false;
    for (size_t count = 0; count < keep_alive_max_count_ && stream.awaitRequest(); ++count) {
        stream.beginRequest();
        bool closed = false;
        served = process_request(stream, count + 1 == keep_alive_max_count_, closed, nullptr);
        // A request left unanswered ends its connection, whatever the library wrote (nothing).
        if (!served || closed || stream.overflowed() || leftUnanswered) break;
    }
    reading = nullptr;
    if (stream.overflowed()) {
        ::shutdown(sock, SHUT_WR);
        stream.drain();
    }
    closeSocket(sock);
    return served;
}

}  // namespace sim
