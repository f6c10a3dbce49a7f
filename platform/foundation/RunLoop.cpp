/*
 * Runs a single process-wide event loop over three kinds of work: posted functions, timers and
 * file-descriptor sources, all driven from runOnce. Each turn runs the posted batch, polls the
 * sources and an eventfd that post() writes to, then fires the timers already due. Timers live in
 * a multimap keyed by (due time, id), with timerKeys_ mapping each id to its key, so cancelling
 * and re-arming must keep both in step. The clock is either the steady clock or a virtual one
 * moved only by advance and runUntil; only the posted list is guarded by a mutex.
 */
#include "platform/foundation/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/foundation/Log.h"

namespace kv {

namespace {
// A loop that keeps causing work forever would hang runUntilIdle; past this
// many turns at one instant it gives up and says so.
constexpr int kMaxIdleTurns = 1000000;
// Work whose going keeps posting more is dropped this many times at most.
constexpr int kMaxResetRounds = 16;
}  // namespace

RunLoop& RunLoop::Current() {
    static RunLoop loop;
    return loop;
}

// Non-blocking, so drainWakeup's read loop ends once the counter is empty; on failure wakeFd_ is
// negative and post skips the wake write.
RunLoop::RunLoop() { wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }

RunLoop::~RunLoop() {
    if (wakeFd_ >= 0) close(wakeFd_);
}

double RunLoop::realNow() const {
    using namespace std::chrono;
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

double RunLoop::now() const { return virtual_ ? virtualNow_ : realNow(); }

// Example: a timer due at real 105 when real time is 100 and virtual time 0 moves to key 5, still
// five seconds away.
void RunLoop::useVirtualClock(bool on) {
    if (on == virtual_) return;
    // Timers keep their remaining delays across the switch.
    double from = now();
    virtual_ = on;
    double to = now();
    // Keys of a multimap are const, so the map is rebuilt rather than edited.
    std::multimap<std::pair<double, Id>, Timer> moved;
    for (auto& [key, t] : timers_) {
        auto newKey = std::make_pair(key.first - from + to, key.second);
        timerKeys_[t.id] = newKey;
        moved.emplace(newKey, t);
    }
    timers_ = std::move(moved);
}

void RunLoop::reset() {
    // What the dropped work holds goes with it, and may cancel its timers or
    // post again as it goes: the loop's lists are emptied before their
    // contents are destroyed, and whatever comes back in the meantime goes too.
    for (int round = 0; round < kMaxResetRounds; ++round) {
        // These locals are destroyed at the end of each round, after the loop's own lists are
        // already empty; whatever their destructors schedule is taken by the next round.
        decltype(timers_) timers;
        decltype(timerKeys_) keys;
        decltype(sources_) sources;
        decltype(posted_) posted;
        timers.swap(timers_);
        keys.swap(timerKeys_);
        sources.swap(sources_);
        {
            std::lock_guard lock(postMutex_);
            posted.swap(posted_);
        }
        if (timers.empty() && sources.empty() && posted.empty()) break;
    }
    virtualNow_ = 0;
    stopped_ = false;
}

RunLoop::Id RunLoop::scheduleTimer(double delay, std::function<void()> fire, double repeatInterval) {
    Id id = nextId_++;
    // The negated test also turns NaN into 0, so such a timer is due at once.
    if (!(delay >= 0)) delay = 0;
    if (!(repeatInterval >= 0)) repeatInterval = 0;
    auto key = std::make_pair(now() + delay, id);
    // Timers due at the same time fire in the order of their ids; the callback is shared so a copy
    // keeps it alive while it runs, even if it cancels itself.
    timers_.emplace(key, Timer{id, repeatInterval, std::make_shared<std::function<void()>>(std::move(fire))});
    timerKeys_[id] = key;
    return id;
}

void RunLoop::cancelTimer(Id id) {
    auto it = timerKeys_.find(id);
    if (it == timerKeys_.end()) return;
    timers_.erase(it->second);
    timerKeys_.erase(it);
}

bool RunLoop::isTimerActive(Id id) const { return timerKeys_.count(id) > 0; }

double RunLoop::nextTimerDelay() const {
    if (timers_.empty()) return -1;
    return std::max(0.0, timers_.begin()->first.first - now());
}

void RunLoop::post(std::function<void()> work) {
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(std::move(work));
    }
    if (wakeFd_ >= 0) {
        uint64_t one = 1;
        [[maybe_unused]] auto n = write(wakeFd_, &one, sizeof one);
    }
}

RunLoop::Id RunLoop::addSource(int fd, int events, std::function<void(int, int)> ready) {
    Id id = nextId_++;
    sources_[id] = Source{fd, events, std::make_shared<std::function<void(int, int)>>(std::move(ready))};
    return id;
}

void RunLoop::updateSource(Id id, int events) {
    auto it = sources_.find(id);
    if (it != sources_.end()) it->second.events = events;
}

void RunLoop::removeSource(Id id) { sources_.erase(id); }

void RunLoop::drainWakeup() {
    if (wakeFd_ < 0) return;
    uint64_t value;
    while (read(wakeFd_, &value, sizeof value) > 0) {
    }
}

bool RunLoop::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex_);
        // The batch is run unlocked, so work may post again; what it posts waits for the next
        // turn.
        batch.swap(posted_);
    }
    for (auto& work : batch) work();
    return !batch.empty();
}

bool RunLoop::pollSources(double maxWait) {
    std::vector<pollfd> fds;
    std::vector<Id> ids;
    // Slot 0 is the wake eventfd, with placeholder id 0; sources start at slot 1.
    fds.push_back(pollfd{wakeFd_, POLLIN, 0});
    ids.push_back(0);
    for (auto& [id, s] : sources_) {
        short ev = 0;
        if (s.events & Readable) ev |= POLLIN;
        if (s.events & Writable) ev |= POLLOUT;
        fds.push_back(pollfd{s.fd, ev, 0});
        ids.push_back(id);
    }
    // Example: 0.0004 s rounds up to 1 ms; the cap of an hour keeps the milliseconds within int.
    int timeoutMs = maxWait <= 0 ? 0 : static_cast<int>(std::ceil(std::min(maxWait, 3600.0) * 1000));
    int n = poll(fds.data(), fds.size(), timeoutMs);
    if (n <= 0) return false;
    bool ran = false;
    if (fds[0].revents) drainWakeup();
    for (size_t i = 1; i < fds.size(); ++i) {
        if (!fds[i].revents) continue;
        auto it = sources_.find(ids[i]);
        if (it == sources_.end()) continue;  // removed by an earlier callback this turn
        int events = 0;
        if (fds[i].revents & POLLIN) events |= Readable;
        if (fds[i].revents & POLLOUT) events |= Writable;
        // Error bits are reported even when the source asked only for reading or writing.
        if (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL)) events |= Error;
        auto ready = it->second.ready;
        (*ready)(fds[i].fd, events);
        ran = true;
    }
    return ran;
}

bool RunLoop::fireDueTimers() {
    bool ran = false;
    double t = now();
    // Only the timers due when the pass starts; one re-armed meanwhile waits for the next pass.
    std::vector<std::pair<std::pair<double, Id>, Timer>> due;
    // Copied out first because the callbacks may add, cancel or re-arm timers while the pass runs.
    for (auto it = timers_.begin(); it != timers_.end() && it->first.first <= t; ++it) {
        due.emplace_back(it->first, it->second);
    }
    for (auto& [key, timer] : due) {
        auto k = timerKeys_.find(timer.id);
        if (k == timerKeys_.end() || k->second != key) continue;  // cancelled meanwhile
        timers_.erase(key);
        if (timer.interval > 0) {
            // Example: interval 2, due at 10, real time now 15: 12 has passed, so the next beat is
            // 17; a virtual loop keeps 12.
            double next = key.first + timer.interval;
            if (!virtual_ && next < t) next = t + timer.interval;  // a late real loop skips beats
            auto newKey = std::make_pair(next, timer.id);
            timers_.emplace(newKey, timer);
            k->second = newKey;
        } else {
            timerKeys_.erase(k);
        }
        auto fire = timer.fire;
        (*fire)();
        ran = true;
    }
    return ran;
}

bool RunLoop::runOnce(double maxWait) {
    bool ran = runPosted();
    double wait = maxWait;
    {
        std::lock_guard lock(postMutex_);
        // Work posted by the batch just run, or from another thread, keeps poll from blocking.
        if (!posted_.empty()) wait = 0;
    }
    if (ran) wait = 0;
    if (!virtual_) {
        double timerDelay = nextTimerDelay();
        if (timerDelay >= 0) wait = std::min(wait, timerDelay);
    } else if (nextTimerDelay() == 0) {
        wait = 0;
    }
    ran = pollSources(wait) || ran;
    ran = fireDueTimers() || ran;
    return ran;
}

void RunLoop::run() {
    // stop() called before run() has no effect, since run() clears the flag.
    stopped_ = false;
    while (!stopped_) runOnce(1.0);
}

void RunLoop::stop() { stopped_ = true; }

void RunLoop::runUntilIdle() {
    for (int turns = 0; turns < kMaxIdleTurns; ++turns) {
        if (!runOnce(0)) return;
    }
    logWarning("RunLoop: work keeps coming; runUntilIdle gave up");
}

void RunLoop::advance(double seconds) {
    if (!virtual_) {
        runUntilIdle();
        return;
    }
    // Example: virtual time 0, timers at 1 and 3, advance(2): the clock steps to 1, that timer
    // fires, 3 is past the target, and the clock ends at 2.
    double target = virtualNow_ + std::max(0.0, seconds);
    runUntilIdle();
    while (!timers_.empty() && timers_.begin()->first.first <= target) {
        virtualNow_ = std::max(virtualNow_, timers_.begin()->first.first);
        runUntilIdle();
    }
    virtualNow_ = target;
    runUntilIdle();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double realTimeout) {
    double deadline = realNow() + realTimeout;
    while (!done()) {
        // done() is asked once more so a condition met at the deadline still counts.
        if (realNow() >= deadline) return done();
        if (runOnce(0)) continue;
        if (done()) break;
        // Nothing ready: give sockets a moment before moving time on.
        if (runOnce(virtual_ ? 0.005 : 0.05)) continue;
        if (virtual_ && !timers_.empty()) {
            // With nothing ready, the virtual clock jumps to the earliest timer so the next turn
            // fires it; with no timers only real time passes until the deadline.
            virtualNow_ = std::max(virtualNow_, timers_.begin()->first.first);
        }
    }
    return true;
}

}  // namespace kv
