#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace kv {

// The one main loop: timers (one-shot and repeating), posted work and
// file-descriptor sources. Everything of the program runs on it. Work posted
// or caused during a turn runs on a later turn, never inside the call that
// caused it.
//
// Tests switch it to a virtual clock: time stands still until advance() moves
// it, so a one-second timer costs no real second.
class RunLoop {
public:
    using Id = uint64_t;
    enum Events { Readable = 1, Writable = 2, Error = 4 };

    static RunLoop& Current();

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Fires after `delay` seconds; with repeatInterval > 0 it fires again every
    // interval until cancelled. Answers an id for cancelTimer.
    Id scheduleTimer(double delay, std::function<void()> fire, double repeatInterval = 0);
    void cancelTimer(Id id);
    bool isTimerActive(Id id) const;
    // Seconds until the earliest timer fires, or a negative number when none is set.
    double nextTimerDelay() const;

    // Runs `work` on a later turn. The only operation that may be called from another thread.
    void post(std::function<void()> work);

    // Watches a file descriptor; `ready` gets the fd and the Events that happened.
    Id addSource(int fd, int events, std::function<void(int fd, int events)> ready);
    void updateSource(Id id, int events);
    void removeSource(Id id);

    // Seconds on the loop's clock (monotonic; virtual when the virtual clock is on).
    double now() const;
    void useVirtualClock(bool on);
    bool isVirtualClock() const { return virtual_; }
    // Drops every timer, source and posted work, and sets the virtual time to 0.
    void reset();

    // One turn: posted work, source events (waiting at most maxWait real
    // seconds for them, or until the next timer is due), due timers. Answers
    // whether anything ran.
    bool runOnce(double maxWait);
    // Turns until stop().
    void run();
    void stop();

    // Runs everything ready at the present time, turn after turn, until nothing is left.
    void runUntilIdle();
    // Virtual clock: moves time forward by `seconds`, firing the timers due on the way
    // at their own times and running what they cause.
    void advance(double seconds);
    // Runs turns until `done` answers true or `realTimeout` real seconds pass;
    // answers done(). With the virtual clock, when nothing is ready and no
    // source stirs within a few real milliseconds, time jumps to the next timer.
    bool runUntil(const std::function<bool()>& done, double realTimeout = 10);

private:
    struct Timer {
        Id id;
        double interval;
        std::shared_ptr<std::function<void()>> fire;
    };
    struct Source {
        int fd;
        int events;
        std::shared_ptr<std::function<void(int, int)>> ready;
    };

    double realNow() const;
    bool runPosted();
    bool pollSources(double maxWait);
    bool fireDueTimers();
    void drainWakeup();

    bool virtual_ = false;
    double virtualNow_ = 0;
    bool stopped_ = false;
    Id nextId_ = 1;
    std::multimap<std::pair<double, Id>, Timer> timers_;
    std::map<Id, std::pair<double, Id>> timerKeys_;
    std::map<Id, Source> sources_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    int wakeFd_ = -1;
};

}  // namespace kv
