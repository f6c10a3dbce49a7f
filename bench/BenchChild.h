#pragma once
// A figure taken in a process of its own: what a fresh process meets first
// (cold caches, a first decode, a first arrival) is measured there, and the
// parent only reads the answer back.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <type_traits>

namespace benchsupport {

// Runs `work` in a child process and reads back the plain value it answers;
// `failed` when it raised or its answer did not come back. `atEnd` runs in
// the child before it leaves (to remove its own data folder, say).
template <class Work, class T = std::invoke_result_t<Work&>>
T inChild(Work work, const T& failed = T{}, const std::function<void()>& atEnd = {}) {
    static_assert(std::is_trivially_copyable_v<T>, "the answer crosses a pipe as bytes");
    int fds[2];
    if (pipe(fds) != 0) return failed;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        T answer = failed;
        try {
            answer = work();
        } catch (const std::exception&) {
            answer = failed;
        }
        if (atEnd) atEnd();
        (void)!write(fds[1], &answer, sizeof answer);
        std::_Exit(0);
    }
    close(fds[1]);
    T answer = failed;
    if (pid < 0 || read(fds[0], &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer)) answer = failed;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return answer;
}

}  // namespace benchsupport
