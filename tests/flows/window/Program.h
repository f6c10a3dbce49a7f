#pragma once

// The program itself (app/kelvad, built under the sanitizers, as `make run`
// starts it), run from a test: this process's environment with a few names
// set or removed, standard input from /dev/null, its output and error to
// files. A program still running when the object goes is killed.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace flowtest {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts it with "NAME=value" entries of `set` over this process's
    // environment, less the names in `unset`. Answers whether it started.
    bool start(const std::vector<std::string>& set, const std::vector<std::string>& unset, const std::string& outPath,
               const std::string& errPath);
    pid_t pid() const { return pid_; }
    // The exit status (128 + the signal for one that ended it), or none when
    // it did not end within `seconds`.
    std::optional<int> exitStatusWithin(double seconds);

private:
    pid_t pid_ = -1;
};

// What a file holds, whole (empty when it cannot be read).
std::string fileText(const std::string& path);

}  // namespace flowtest
