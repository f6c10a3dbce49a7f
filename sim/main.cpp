// bank-sim: the bank-server simulator on 127.0.0.1, for the demo and for
// tests that run it as a separate process.
//
//   bank-sim [--port N] [--data FILE] [--lose-answer WORD]... [--hold-answer WORD]...
//            [--refuse WORD CODE]... [--log-words]
//
// --port 0 (the default) picks a free port. The first line printed is
// "listening on http://127.0.0.1:PORT/". SIGINT or SIGTERM stops it.
// --lose-answer stages a lost answer for every command of that word: the
// bank acts on it, then closes the connection before the answer's first
// byte. --hold-answer has the bank act on each command of that word and
// send its answer only a minute later, so that a person can end the app
// while the answer is awaited. --refuse answers each command of that word
// with a failure of the error code CODE, the bank doing nothing, so that a
// person can see how a code reads (one the app has no text for included).
// --log-words writes each command's word (never
// more of it) to standard error as it arrives, so a person can count what
// reached the bank.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "sim/dispatch/BankData.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"

namespace {

int usage(const char* message) {
    std::fprintf(
        stderr,
        "bank-sim: %s\nusage: bank-sim [--port N] [--data FILE] [--lose-answer WORD]... [--hold-answer WORD]... "
        "[--refuse WORD CODE]... [--log-words]\n",
        message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string dataFile = sim::BankData::defaultFile();
    std::vector<std::string> losing;
    std::vector<std::string> holding;
    std::vector<std::pair<std::string, std::string>> refusing;
    bool logWords = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            long value = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || value < 0 || value > 65535)
                return usage("the port is not a number from 0 to 65535");
            port = static_cast<int>(value);
        } else if (arg == "--data" && i + 1 < argc) {
            dataFile = argv[++i];
        } else if (arg == "--lose-answer" && i + 1 < argc) {
            losing.emplace_back(argv[++i]);
        } else if (arg == "--hold-answer" && i + 1 < argc) {
            holding.emplace_back(argv[++i]);
        } else if (arg == "--refuse" && i + 2 < argc) {
            refusing.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (arg == "--log-words") {
            logWords = true;
        } else if (arg == "--help" || arg == "-h") {
            usage("the bank-server simulator");
            return 0;
        } else {
            return usage(("unknown argument: " + arg).c_str());
        }
    }

    // The signals are taken by sigwait below; block them before the server's
    // threads start so that they inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        sim::Dispatcher dispatcher(sim::BankData::loadFile(dataFile));
        sim::HttpEndpoint endpoint;
        dispatcher.attach(endpoint);
        for (const auto& word : losing) {
            dispatcher.scriptFault(sim::Fault::closeUnanswered(word).afterTheBankActs().forTimes(1 << 30));
        }
        for (const auto& word : holding) {
            dispatcher.scriptFault(sim::Fault::delay(60, word).afterTheBankActs().forTimes(1 << 30));
        }
        for (const auto& [word, code] : refusing) {
            dispatcher.scriptFault(sim::Fault::serverError(code, word).forTimes(1 << 30));
        }
        if (logWords) {
            endpoint.setHandler([&dispatcher](const sim::ExchangeRequest& request) {
                const std::string word = request.words.size() > 2 ? request.words[2] : std::string();
                std::fprintf(stderr, "bank-sim: received %s\n", word.c_str());
                return dispatcher.handle(request);
            });
        }
        if (endpoint.start(port) <= 0) {
            std::fprintf(stderr, "bank-sim: cannot listen on 127.0.0.1 port %d\n", port);
            return 1;
        }
        std::printf("listening on %s\n", endpoint.url().c_str());
        std::fflush(stdout);

        int received = 0;
        sigwait(&stopSignals, &received);
        endpoint.stop();
        std::fprintf(stderr, "bank-sim: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bank-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
