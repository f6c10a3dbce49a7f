#pragma once

#include <chrono>
#include <cstddef>

namespace sim {

// How the bank's endpoint holds up under bad or slow clients, as a bank
// would: a few of them must not stall everyone, and none may grow its memory.
// Tests shorten the times to see them act.
struct ServingLimits {
    using Millis = std::chrono::milliseconds;

    // A longer body is answered 413 and dropped, never kept.
    size_t maxBodyBytes = 1u << 20;
    // One read that waits this long for a byte ends the connection.
    Millis readTimeout{5000};
    // A request's head and body must have arrived this long after it began,
    // however the bytes trickle in.
    Millis requestTimeout{10000};
    // A kept-alive connection with no next request is closed after this.
    Millis idleTimeout{5000};
    // Requests served on one kept-alive connection; the last of them is
    // answered with the connection's close. A bank's server keeps them for
    // many, so the client's next request usually finds one open.
    size_t keepAliveRequests = 100;
    // One write that cannot go out for this long ends the connection.
    Millis writeTimeout{5000};
    // Connections served at once.
    size_t workers = 16;
    // Connections open at once, served or waiting for a worker; the next one
    // is answered 503 and closed.
    size_t maxConnections = 64;
};

}  // namespace sim
