/*
 * Runs KV_PROGRAM as a child through posix_spawn, with an environment built from this process's
 * own, stdin from /dev/null and stdout/stderr to files, then polls for its exit. pid_ holds the
 * child's id while one is owned and -1 otherwise; exitStatusWithin clears it after reaping, so the
 * destructor only kills a child still running and never a reused id.
 */
#include "tests/flows/window/Program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX defines environ but no standard header declares it.
extern char** environ;

namespace flowtest {

Program::~Program() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Waiting after the kill reaps the child so no zombie is left.
        waitpid(pid_, nullptr, 0);
    }
}

bool Program::start(const std::vector<std::string>& set, const std::vector<std::string>& unset,
                    const std::string& outPath, const std::string& errPath) {
    // Matching on "NAME=" at the start means DISPLAY does not drop an entry such as DISPLAY2.
    auto named = [](const std::string& entry, const std::string& name) { return entry.rfind(name + "=", 0) == 0; };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool drop = false;
        for (const auto& name : unset) drop = drop || named(entry, name);
        // Names being set are dropped from the inherited entries so each appears once, with the
        // new value appended below.
        for (const auto& assignment : set) drop = drop || named(entry, assignment.substr(0, assignment.find('=')));
        if (!drop) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    std::vector<char*> envp;
    // The pointers point into env's strings, so env must outlive the spawn call.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn takes non-const argv strings, hence the writable copy; the path is used as
    // given, with no PATH search.
    char program[] = KV_PROGRAM;
    char* argv[] = {program, nullptr};
    const int spawned = posix_spawn(&pid_, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) pid_ = -1;
    return spawned == 0;
}

std::optional<int> Program::exitStatusWithin(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    // WNOHANG returns 0 while the child runs; a waitpid error also keeps the loop going until the
    // deadline.
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
        if (Clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    pid_ = -1;
    // A child ended by SIGKILL (9) reports 128 + 9 = 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    // If the file did not open, the insertion fails and the result stays empty.
    text << in.rdbuf();
    return text.str();
}

}  // namespace flowtest
