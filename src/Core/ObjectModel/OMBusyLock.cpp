/*
 * Guards each busy flag with one shared mutex, so tryBegin's test and set cannot interleave with
 * another thread's.
 */
#include "src/Core/ObjectModel/OMBusyLock.h"

#include <mutex>

namespace {
std::mutex& busyLock() {
    // A function-local static is created on first use, so the lock exists before any caller needs
    // it.
    static std::mutex lock;
    return lock;
}
}  // namespace

bool OMBusyLock::tryBegin(bool& flag) {
    std::lock_guard lock(busyLock());
    if (flag) return false;
    flag = true;
    return true;
}

void OMBusyLock::end(bool& flag) {
    std::lock_guard lock(busyLock());
    flag = false;
}

bool OMBusyLock::read(const bool& flag) {
    std::lock_guard lock(busyLock());
    return flag;
}
