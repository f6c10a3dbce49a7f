#pragma once

#include <httplib.h>

#include "sim/server/ServingLimits.h"

namespace sim {

// The library's HTTP server with the serving limits applied. It serves each
// connection through a stream of its own, which holds every request to its
// deadline and counts the bytes of a body the library would otherwise gather
// without end (chunked, or of no declared length); a fixed pool of workers
// serves the connections, and those beyond the limit are answered 503 at once.
class GuardedServer : public httplib::Server {
public:
    explicit GuardedServer(const ServingLimits& limits);

    // Called by a handler: the request it serves gets no answer at all; its
    // connection closes before a byte of the answer is written.
    static void closeUnanswered();

private:
    bool process_and_close_socket(socket_t sock) override;

    ServingLimits limits_;
};

}  // namespace sim
