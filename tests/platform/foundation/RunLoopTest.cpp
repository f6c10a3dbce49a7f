/*
 * Exercises RunLoop on the current thread under the AppTest fixture: posted work, virtual-time
 * timers, file-descriptor sources, posts from another thread, and reset. Time moves only through
 * advance, or when runUntil jumps to the next timer, so the timer tests are exact and never sleep.
 * The last test shows reset dropping everything it holds, even when destroying that work cancels,
 * posts and schedules more.
 */
#include "platform/foundation/RunLoop.h"

#include <unistd.h>

#include <csignal>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

class RunLoopTest : public kvtest::AppTest {
protected:
    // The fixture's loop is the one bound to the test thread.
    kv::RunLoop& loop = kv::RunLoop::Current();
    std::vector<std::string> trace;
};

TEST_F(RunLoopTest, PostedWorkRunsOnALaterTurnNeverInsideTheCall) {
    // Work posted from inside posted work goes to a later turn, so one turn sees a and b but not
    // c.
    loop.post([&] {
        trace.push_back("a");
        loop.post([&] { trace.push_back("c"); });
        trace.push_back("b");
    });
    EXPECT_TRUE(trace.empty());
    loop.runOnce(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    loop.runUntilIdle();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RunLoopTest, VirtualTimersFireInTimeOrderOnlyWhenTimeMoves) {
    // Each timer records now() times ten as an integer, so the trace shows the virtual time at
    // which it fired.
    loop.scheduleTimer(1.5, [&] { trace.push_back("1.5@" + std::to_string(int(loop.now() * 10))); });
    loop.scheduleTimer(0.5, [&] { trace.push_back("0.5@" + std::to_string(int(loop.now() * 10))); });
    loop.runUntilIdle();
    EXPECT_TRUE(trace.empty());
    // Advancing by 1.0 fires only the 0.5 timer, and that timer sees now at its own due time of
    // 0.5, not at 1.0.
    loop.advance(1.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"0.5@5"}));
    loop.advance(1.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"0.5@5", "1.5@15"}));
    EXPECT_DOUBLE_EQ(loop.now(), 2.0);
}

TEST_F(RunLoopTest, RepeatingTimerBeatsUntilItCancelsItself) {
    int beats = 0;
    kv::RunLoop::Id id = 0;
    // The last argument repeats the timer every second. id is assigned before advance runs, so the
    // callback can cancel its own timer.
    id = loop.scheduleTimer(
        1.0,
        [&] {
            if (++beats == 3) loop.cancelTimer(id);
        },
        1.0);
    // Ten seconds would give ten beats; cancelling inside the third beat stops it at three.
    loop.advance(10);
    EXPECT_EQ(beats, 3);
    EXPECT_FALSE(loop.isTimerActive(id));
}

TEST_F(RunLoopTest, CancelledTimerNeverFires) {
    bool fired = false;
    auto id = loop.scheduleTimer(0.5, [&] { fired = true; });
    loop.cancelTimer(id);
    loop.advance(5);
    EXPECT_FALSE(fired);
    // A negative delay means no timer is left.
    EXPECT_LT(loop.nextTimerDelay(), 0);
}

TEST_F(RunLoopTest, FileDescriptorSourceReportsReadable) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string got;
    // The callback reads whatever is available; events is not needed for a pipe that is only read.
    auto id = loop.addSource(fds[0], kv::RunLoop::Readable, [&](int fd, int events) {
        char buf[16];
        auto n = read(fd, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<size_t>(n));
    });
    ASSERT_EQ(write(fds[1], "hi", 2), 2);
    EXPECT_TRUE(loop.runUntil([&] { return got == "hi"; }, 2));
    // The source is removed before the descriptors are closed, so the loop is not left watching a
    // closed descriptor.
    loop.removeSource(id);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(RunLoopTest, RunUntilJumpsVirtualTimeToTheNextTimer) {
    bool fired = false;
    loop.scheduleTimer(30, [&] { fired = true; });
    // The 2 does not hold back a timer due at 30: virtual time jumps straight to it and stops
    // there.
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, 2));
    EXPECT_DOUBLE_EQ(loop.now(), 30);
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesTheLoop) {
    bool ran = false;
    std::thread t([&] { loop.post([&] { ran = true; }); });
    // Joining first means the post is done before the loop runs, and runUntil must still pick it
    // up.
    t.join();
    EXPECT_TRUE(loop.runUntil([&] { return ran; }, 2));
}

// Work the loop drops holds what it needs; as that goes, it cancels the
// timers it kept and posts or schedules more (a screen taken down at the
// program's end does all of these).
TEST_F(RunLoopTest, ResetDropsWorkWhoseGoingCancelsAndPostsMore) {
    // A reset that waits on itself (work posted while the posted list is
    // cleared under its lock) fails the run at once instead of hanging it.
    struct Watchdog {
        Watchdog() {
            ::signal(SIGALRM, [](int) {
                static const char message[] = "RunLoop::reset did not return within 10 s\n";
                (void)!::write(2, message, sizeof message - 1);
                ::_exit(1);
            });
            ::alarm(10);
        }
        ~Watchdog() {
            ::alarm(0);
            ::signal(SIGALRM, SIG_DFL);
        }
    } watchdog;
    struct Leaving {
        Leaving(kv::RunLoop& l, kv::RunLoop::Id t, int& g) : loop(l), timer(t), gone(g) {}
        kv::RunLoop& loop;
        kv::RunLoop::Id timer;
        int& gone;
        // This destructor runs when the last copy of the holder goes. Only reset can cause that,
        // because the loop holds every remaining copy.
        ~Leaving() {
            ++gone;
            loop.cancelTimer(timer);
            loop.post([] {});
            loop.scheduleTimer(1, [] {});
        }
    };
    int gone = 0;
    bool ran = false;
    for (int i = 0; i < 3; ++i) {
        const auto kept = loop.scheduleTimer(5 + i, [&] { ran = true; });
        auto holder = std::make_shared<Leaving>(loop, kept, gone);
        // Each holder is held by one timer and one posted task; the local copy goes at the end of
        // the iteration.
        loop.scheduleTimer(1 + i, [holder] {});
        loop.post([holder] {});
    }
    // Dropping the six tasks destroys the three holders, whose destructors cancel, post and
    // schedule during reset itself.
    loop.reset();
    EXPECT_EQ(gone, 3);
    EXPECT_LT(loop.nextTimerDelay(), 0) << "what came back as it went is gone too";
    // Nothing runs afterwards, not even the work posted by the destructors.
    EXPECT_FALSE(loop.runOnce(0));
    loop.advance(10);
    // The kept timers due at 5, 6 and 7 were cancelled and never fire.
    EXPECT_FALSE(ran);
}

}  // namespace
