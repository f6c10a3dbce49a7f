#pragma once

// The one process-wide lock under which every entity, repository and
// operation object tests and sets its busy flag. It is held only for the
// test-and-set or the read itself: never across an exchange, an answer
// handler or a handler's callback.
class OMBusyLock {
public:
    OMBusyLock() = delete;

    // Sets the flag and answers YES when it was clear; answers NO (and leaves
    // it set) when work is already running.
    static bool tryBegin(bool& flag);
    static void end(bool& flag);
    static bool read(const bool& flag);
};
