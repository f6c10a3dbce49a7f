/*
 * Turns a parsed property list into the bank's customers and keeps the raw dictionaries beside
 * them. loadFile reads and parses a file and hands the root to fromValue. fromValue checks each
 * customer and stops at the first problem with a kv::Exception of kind "BankDataLoad", and
 * loadFile puts the path in front of its reason. customerNamed later finds a loaded customer by
 * exact user name.
 */
#include "sim/dispatch/BankData.h"

#include <cmath>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"

namespace sim {

namespace {

[[noreturn]] void fail(const std::string& what) { throw kv::Exception("BankDataLoad", what); }

// Returns null when the key is absent, so callers can tell a missing key from a value of the wrong
// type.
const kv::Value* entry(const kv::Dictionary& d, const std::string& key) {
    auto it = d.find(key);
    return it == d.end() ? nullptr : &it->second;
}

}  // namespace

BankData BankData::fromValue(const kv::Value& root) {
    if (!root.isDictionary()) fail("the root is not a dictionary");
    BankData data;
    data.root_ = root.dictionary();
    const kv::Value* list = entry(data.root_, "Customers");
    if (!list || !list->isArray()) fail("\"Customers\" is missing or not an array");
    // Customers are numbered from 0 in the messages, so the third entry fails as "customer 2 ...".
    for (size_t i = 0; i < list->array().size(); ++i) {
        const kv::Value& item = list->array()[i];
        const std::string where = "customer " + std::to_string(i);
        if (!item.isDictionary()) fail(where + " is not a dictionary");
        Customer customer;
        customer.record = item.dictionary();
        const kv::Value* username = entry(customer.record, "Username");
        const kv::Value* password = entry(customer.record, "Password");
        // The user name must be non-empty text, but the password only has to be text, so an empty
        // password is accepted.
        if (!username || !username->isText() || username->asText().empty()) fail(where + " has no \"Username\"");
        if (!password || !password->isText()) fail(where + " has no \"Password\"");
        customer.username = username->asText();
        customer.password = password->asText();
        if (const kv::Value* last = entry(customer.record, "LastLogin")) {
            if (!last->isDate()) fail(where + ": \"LastLogin\" is not a date");
            // Seconds since 1970 become rounded milliseconds, so 1.5 gives 1500. Without the key
            // the field stays 0, meaning no previous sign-in.
            customer.lastLoginMillis =
                static_cast<int64_t>(std::llround(last->asDate().timeIntervalSince1970() * 1000.0));
        }
        // Repeated names are rejected by this linear scan, so customerNamed, which returns the
        // first match, can only ever find one.
        for (auto& other : data.customers_) {
            if (other.username == customer.username) fail(where + " repeats a user name");
        }
        data.customers_.push_back(std::move(customer));
    }
    return data;
}

// A parse error and a content error are both rethrown with the path in front of their reason, so
// every message names the file.
BankData BankData::loadFile(const std::string& path) {
    auto text = kv::files::read(path);
    if (!text) fail(path + ": cannot be read");
    kv::Value root;
    try {
        root = kv::plist::parse(*text);
    } catch (const kv::Exception& e) {
        fail(path + ": " + e.reason());
    }
    try {
        return fromValue(root);
    } catch (const kv::Exception& e) {
        fail(path + ": " + e.reason());
    }
}

std::string BankData::defaultFile() { return KV_SIM_DATA_FILE; }

Customer* BankData::customerNamed(const std::string& username) {
    for (auto& customer : customers_) {
        if (customer.username == username) return &customer;
    }
    return nullptr;
}

}  // namespace sim
