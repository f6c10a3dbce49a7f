/*
 * Runs the bank-sim executable as a child process and checks it from the outside: the options it
 * accepts, the first line it prints, a sign-in through EXSession, and its exit codes.
 * BankSimProcess spawns the child with its standard output on a pipe. Tests read the first line to
 * learn the URL, sign in against it through the fixture, then signal the child and wait for its
 * status. The destructor kills and reaps any child that no test waited for, so a failing assertion
 * leaves no process behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "src/Core/Exchange/EXSession.h"
#include "tests/core/session/TestSessionEventHandler.h"
#include "tests/support/TestSupport.h"

// Passed to posix_spawn so the child sees the same environment as the tests, including
// KV_TEST_OUTPUT.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The bank-sim executable of this build: beside the tests' output folder, or
// found from this test executable.
std::string bankSimPath() {
    if (const char* out = std::getenv("KV_TEST_OUTPUT")) {
        // For KV_TEST_OUTPUT=/b/test-out this is /b/sim/bank-sim. The candidate is used only if it
        // exists; otherwise the lookup falls through to the fallback.
        fs::path candidate = fs::path(out).parent_path() / "sim" / "bank-sim";
        if (fs::exists(candidate)) return candidate.string();
    }
    // The fallback goes two folders up from this test executable: /b/tests/runner gives
    // /b/sim/bank-sim, which is returned whether or not it exists.
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "sim" / "bank-sim").string();
}

// One bank-sim process with its standard output on a pipe.
class BankSimProcess {
public:
    // If the pipe cannot be made, pid_ and out_ stay -1 and started() answers false. In the child,
    // the write end becomes standard output and the read end is closed, so the child holds only
    // the writer.
    explicit BankSimProcess(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string path = bankSimPath();
        // The executable path becomes argv[0]. The pointers taken below point into args, which
        // outlives the spawn call.
        args.insert(args.begin(), path);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // A failed spawn leaves pid_ at -1, so started() reports it.
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end so that, once the child exits, reads on out_ see end of
        // file instead of blocking.
        close(out[1]);
        out_ = out[0];
    }
    ~BankSimProcess() {
        // A child already reaped by waitForExit is left alone; any other is killed and then reaped
        // so it does not outlive the test.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    bool started() const { return pid_ > 0; }

    // The first line printed, waiting at most `seconds`.
    std::string firstLine(double seconds = 5) {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Reads one byte at a time, polling in 50 ms slices so the deadline is checked between
        // waits. End of file or a read error ends the loop early.
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char c;
            if (read(out_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        // On timeout or end of file the partial line is returned, so a caller may get text without
        // its newline, or an empty string.
        return line;
    }

    // Sends the signal and answers the exit status, or -1 when it does not end in time.
    int stop(int signal, double seconds = 5) {
        kill(pid_, signal);
        return waitForExit(seconds);
    }
    int waitForExit(double seconds = 5) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Polls without blocking every 10 ms until the deadline passes.
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // Follows the shell's convention: a normal exit gives its code, and death by a
                // signal gives 128 plus the signal, so SIGKILL (9) gives 137. exited_ is set so
                // the destructor does not signal a reaped pid.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
};

class BankSimProcessTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Each test starts from a fresh current session, so one test's sign-in cannot carry into
        // the next.
        EXSession::resetCurrent();
    }
    void TearDown() override {
        EXSession::resetCurrent();
        AppTest::TearDown();
    }

    // Signs in against url and answers what the handler heard.
    std::vector<std::string> signIn(const std::string& url, const std::string& user, const std::string& password) {
        auto handler = std::make_shared<kvtest::TestSessionEventHandler>();
        EXSession::Current()->openWithUrl(url, user, password, handler);
        // Spins the run loop until the handler has heard an event or the limit of 10 passes. On
        // timeout the returned list is empty.
        kv::RunLoop::Current().runUntil([&] { return !handler->events.empty(); }, 10);
        return handler->events;
    }
};

// The URL in "listening on URL", or "" when the line is not that.
std::string urlOf(const std::string& line) {
    const std::string prefix = "listening on http://127.0.0.1:";
    // rfind at position 0 is a starts-with test. It fails first on an empty line, so back() is
    // never reached on an empty string.
    if (line.rfind(prefix, 0) != 0 || line.back() != '/') return "";
    return line.substr(std::string("listening on ").size());
}

TEST_F(BankSimProcessTest, StartsOnAFreePortAnswersASignInAndStopsOnSigterm) {
    // Port 0 asks bank-sim for a free port, which it reports in its first line.
    BankSimProcess sim({"--port", "0"});
    ASSERT_TRUE(sim.started());
    const std::string url = urlOf(sim.firstLine());
    ASSERT_FALSE(url.empty());
    EXPECT_GT(std::stoi(url.substr(17)), 0);

    EXPECT_EQ(signIn(url, "demo", "demo1234"), (std::vector<std::string>{"success"}));
    EXPECT_TRUE(EXSession::Current()->SessionId());
    EXPECT_EQ(sim.stop(SIGTERM), 0);
}

TEST_F(BankSimProcessTest, LoadsTheBankFromTheDataFileAndStopsOnSigint) {
    const std::string file = kv::files::join(dataRoot_, "bank.plist");
    ASSERT_TRUE(kv::files::writeAtomically(file, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>Customers</key><array>
<dict><key>Username</key><string>alice</string><key>Password</key><string>pw1</string></dict>
</array></dict></plist>)"));
    BankSimProcess sim({"--data", file, "--port", "0"});
    const std::string url = urlOf(sim.firstLine());
    ASSERT_FALSE(url.empty());
    // The data file replaces the built-in customers, so demo no longer signs in.
    EXPECT_EQ(signIn(url, "demo", "demo1234"), (std::vector<std::string>{"failure"}));
    EXPECT_EQ(signIn(url, "alice", "pw1"), (std::vector<std::string>{"success"}));
    EXPECT_EQ(sim.stop(SIGINT), 0);
}

TEST_F(BankSimProcessTest, RefusesBadArgumentsAndUnreadableData) {
    BankSimProcess badPort({"--port", "http"});
    // A bad option value and an unknown option both exit with 2, while a data file that cannot be
    // read exits with 1.
    EXPECT_EQ(badPort.waitForExit(), 2);
    BankSimProcess unknown({"--verbose"});
    EXPECT_EQ(unknown.waitForExit(), 2);
    BankSimProcess noData({"--data", "/nonexistent/bank.plist"});
    EXPECT_EQ(noData.waitForExit(), 1);
}

}  // namespace
