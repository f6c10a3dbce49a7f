// Writes the fuzz targets' seed corpora that the tree does not hold as files:
// the request bodies of every command the client sends, and the demo bank's
// answers to them (as the client decrypts them, and in Base64 as they travel),
// one answer class or more per command, refusals among them; a preferences
// file and the registry seed in the binary form. The bundle's own property
// lists, layouts and help pages are copied beside these by the build.
//
//   make_seeds OUTPUT_DIR SOURCE_DIR
//
// Each seed is a file of its own in OUTPUT_DIR/<target>/. Everything comes from
// the tree and the simulator; nothing is downloaded.

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "sim/dispatch/BankData.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"
#include "sim/server/ServerCrypto.h"

namespace fs = std::filesystem;

namespace {

// The client key the sim_request target signs in with.
constexpr const char* kClientPublicKey = "AgIX5hfwtkQ5KCePlpmeaaI6TywVK99tbN9m5bgCgtTt";
constexpr const char* kCard = "1234 9997998234567890 567 0512";
constexpr const char* kCurrent = "0201-4455667-1";
constexpr const char* kSavings = "0201-4455667-2";
constexpr const char* kOther = "0301-1122334-1";  // another customer's deposit
constexpr const char* kIban = "IR120990000003011122334001";

// Every command word of the client, with the words after "SequenceId CIF" as
// the client fills them, and a few the bank refuses.
std::vector<std::string> commands() {
    const std::string card = kCard, current = kCurrent, savings = kSavings, other = kOther, iban = kIban;
    const std::string pairs = " MobileNo 09121234567 null null null null null null null null";
    return {
        "acc L=Language",
        "acc " + current + " L=Language",
        "bo " + current + " L=Language",
        "no 100 " + current + " L=Language",
        "md 100 14021201 14021229 " + current + " L=Language",
        "gi " + current + " L=Language",
        "lc L=Language",
        "cb " + card + " L=Language",
        "cs " + card + " L=Language",
        "cs " + card + " 14021201 14021229 L=Language",
        "li L=Language",
        "T 1402.775.1007.1 L=Language",
        "lo LOAN L=Language",
        "R 0 L=Language",
        "U USD EUR L=Language",
        "A all L=Language",
        "A \\1 L=Language",
        "LASTCHEQUESSTATUS T " + current + " L=Language",
        "LASTCHEQUESSTATUS M " + current + " L=Language",
        "TransferConstraint 48 L=Language",
        "at 1000000 " + savings + " " + current + " L=Language",
        "tar 700001 2468 null 135790 L=Language",
        "RT 1600000000 " + iban + " Ali Mohammadi 09121112233 0201-9999000-1 L=Language",
        "achTransfer 5000000 " + iban + " Ali\\1Mohammadi " + current + " L=Language",
        "AUTOTRANSFER 2000000 1 12 14030115 MONTHLY " + current + " " + savings + " L=Language",
        "tr 1234 500000 9997998234567890 567 0512 9999867033445566 L=Language",
        "tr 1234 300000 9997998234567890 567 0512 " + savings + " L=Language",
        "ar 700001 L=Language",
        "LP 27500000 1402.775.1007.1 " + current + " L=Language",
        "cbp " + card + " 2233445566223 720000235 L=Language",
        "AUTOTRANSFERLIST null null null 0-0-0-0 L=Language",
        "AUTOTRANSFERDETAIL " + current + " 5001 null L=Language",
        "DESTINATIONAUTOTRANSFERLIST 13800101 13950101 null null null null 0-0-0-0 0-0-0-0 L=Language",
        "CANCELAUTOTRANSFER 5003 L=Language",
        "pl " + current + " all all L=Language",
        "bp 30 " + savings + " L=Language",
        "sp 1 " + savings + " L=Language",
        "PBCA 30 " + savings + " L=Language",
        "PSCA 1 " + savings + " L=Language",
        "PAYMENTSERVICES",
        "PAYMENTPREVIEW 1111" + pairs,
        "PAYMENT " + card + " 1111" + pairs,
        "ht 4321 9992107122334455 890 0409 L=Language",
        "cc " + card + " 1234 L=Language",
        "CHANGESECONDPASSWORD 2468 2468 L=Language",
        "cp demo1234 demo1234 L=Language",
        "CHANGEUSERNAME demo sara L=Language",
        // Refusals: a foreign deposit, a bad amount, an unknown word, a count too many.
        "bo 1-2-3 L=Language",
        "at 0 " + savings + " " + current + " L=Language",
        "bo " + other + " L=Language",
        "nosuchword L=Language",
        "bo " + current + " x L=Language",
    };
}

void write(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", (dir / name).c_str());
        std::exit(1);
    }
}

std::string text(const sim::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds OUTPUT_DIR SOURCE_DIR\n");
        return 2;
    }
    kv::setLogEcho(false);
    const fs::path out = argv[1];
    const fs::path source = argv[2];

    sim::HttpEndpoint endpoint;
    sim::Dispatcher dispatcher(sim::BankData::loadFile((source / "sim/data/demo-bank.plist").string()));
    dispatcher.attach(endpoint);
    const sim::Bytes key = endpoint.crypto().keyForClient(kClientPublicKey).value();
    const sim::Bytes travelKey(16, 0x5A);  // the key the base64_decrypt target decrypts with
    auto post = [&](const std::string& body) {
        sim::ExchangeRequest request;
        request.path = "/";
        request.rawBody = body;
        return endpoint.receive(request);
    };
    auto cipher = [&](const std::string& command) {
        return sim::ServerCrypto::encrypt(key, sim::Bytes(command.begin(), command.end()));
    };

    int n = 0;
    auto answer = [&](const sim::ExchangeReply& reply) {
        if (!reply.payload) return;
        const std::string name = std::to_string(n);
        write(out / "decode_answer", name, text(*reply.payload));
        write(out / "base64_decrypt", name, sim::ServerCrypto::encrypt(travelKey, *reply.payload));
    };

    // The sign-in: as the sim_request target's roads 0 (the whole body) and 1
    // (the command alone) take it.
    const std::string login = "0 0 login demo demo1234 US";
    const std::string logOn = std::string("LogOn") + kClientPublicKey + " " + cipher(login);
    write(out / "sim_request", "login-body", std::string(1, '\0') + logOn);
    write(out / "sim_request", "login", std::string(1, '\1') + login);
    write(out / "sim_request", "login-refused", std::string(1, '\1') + "0 0 login demo wrong US");
    auto signIn = post(logOn);
    answer(signIn);
    ++n;
    answer(post(std::string("LogOn") + kClientPublicKey + " " + cipher("0 0 login demo wrong US")));
    ++n;
    if (!signIn.bindSessionId) {
        std::fprintf(stderr, "make_seeds: the demo customer cannot sign in\n");
        return 1;
    }
    const std::string session = *signIn.bindSessionId;
    int sequence = 1;
    for (const std::string& command : commands()) {
        const std::string plain = std::to_string(sequence++) + " 0 " + command;
        // Road 2: a command of a signed-in session.
        write(out / "sim_request", "command-" + std::to_string(n), std::string(1, '\2') + plain);
        answer(post(session + " " + cipher(plain)));
        ++n;
    }
    // The session-expired text, as road 0 sees a body of an unknown session.
    write(out / "sim_request", "unknown-session", std::string(1, '\0') + "S999 " + cipher("1 0 acc L=Language"));

    // Property lists the bundle does not hold: the preferences, and the
    // registry seed in the binary form.
    kv::Dictionary preferences;
    preferences["ApplicationLanguage"] = kv::Value("fa");
    preferences["AppleLanguages"] = kv::Value(kv::Array{kv::Value("fa"), kv::Value("en")});
    write(out / "property_list", "Preferences.plist", kv::plist::toXml(kv::Value(preferences)));
    const auto registry = kv::files::read((source / "resources/kelvad.plist").string());
    if (!registry) {
        std::fprintf(stderr, "make_seeds: no registry seed in %s\n", source.c_str());
        return 1;
    }
    plist_t root = nullptr;
    plist_from_memory(registry->data(), static_cast<uint32_t>(registry->size()), &root);
    if (root) {
        char* binary = nullptr;
        uint32_t length = 0;
        plist_to_bin(root, &binary, &length);
        if (binary) write(out / "property_list", "kelvad-binary.plist", std::string(binary, length));
        plist_to_bin_free(binary);
        plist_free(root);
    }
    // Two damaged binary lists the reader must refuse without aborting or
    // leaking: a dictionary whose value, then whose key, holds a NUL.
    auto dictionary = [](const std::string& key, const std::string& value) {
        std::string out = "bplist00\xD1\x01\x02" + key + value;
        out += std::string{8, 11, static_cast<char>(11 + key.size())};
        out += std::string(6, '\0') + "\x01\x01" + std::string(7, '\0') + "\x03" + std::string(15, '\0') +
               static_cast<char>(11 + key.size() + value.size());
        return out;
    };
    write(out / "property_list", "nul-in-value.plist", dictionary("\x51k", std::string("\x62\0a\0\0", 5)));
    write(out / "property_list", "nul-in-key.plist", dictionary(std::string("\x62\0a\0\0", 5), "\x51v"));
    return 0;
}
