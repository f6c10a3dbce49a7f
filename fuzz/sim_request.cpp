// A request body as the simulator's bank receives it: the framing (sign-in
// key or session id), the decryption, the command's words and each command's
// arguments. Whatever the bytes, the bank answers; it never crashes or hangs.
//
// The first byte picks the road: 0 the body as it stands (framing and
// decryption); 1 the rest as a sign-in command, 2 as a command of a signed-in
// session, both encrypted with a known client's key so that the dispatcher
// and the answer builders see the fuzzed words.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Log.h"
#include "sim/dispatch/BankData.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"
#include "sim/server/ServerCrypto.h"

namespace {

// A valid P-256 point: the public key of a client the tests know.
constexpr const char* kClientPublicKey = "AgIX5hfwtkQ5KCePlpmeaaI6TywVK99tbN9m5bgCgtTt";

// Built once: the demo bank's long statements take far longer to build than
// an input takes to answer. Each input starts on the bank as it was built.
struct Bank {
    sim::HttpEndpoint endpoint;
    sim::Dispatcher dispatcher{sim::BankData::loadFile(sim::BankData::defaultFile())};
    sim::Bytes key = endpoint.crypto().keyForClient(kClientPublicKey).value();
    Bank() { dispatcher.attach(endpoint); }
};

sim::ExchangeReply post(sim::HttpEndpoint& endpoint, const sim::Bytes& key, const std::string& body) {
    sim::ExchangeRequest request;
    request.path = "/";
    request.rawBody = body;
    sim::ExchangeReply reply = endpoint.receive(request);
    if (reply.payload) sim::ServerCrypto::encrypt(key, *reply.payload);
    return reply;
}

std::string cipher(const sim::Bytes& key, const std::string& command) {
    return sim::ServerCrypto::encrypt(key, sim::Bytes(command.begin(), command.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Bank* bank = [] {
        kv::setLogEcho(false);
        return new Bank();
    }();
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The bank as it started for every input, so that a finding replays alone.
    bank->dispatcher.reset();
    switch (data[0] % 3) {
        case 0: post(bank->endpoint, bank->key, rest); break;
        case 1:
            post(bank->endpoint, bank->key, std::string("LogOn") + kClientPublicKey + " " + cipher(bank->key, rest));
            break;
        default: {
            auto signIn =
                post(bank->endpoint, bank->key,
                     std::string("LogOn") + kClientPublicKey + " " + cipher(bank->key, "0 0 login demo demo1234 1"));
            if (!signIn.bindSessionId) __builtin_trap();  // the demo customer must sign in
            post(bank->endpoint, bank->key, *signIn.bindSessionId + " " + cipher(bank->key, rest));
        }
    }
    bank->endpoint.clearRequests();
    return 0;
}
