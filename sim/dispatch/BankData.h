#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace sim {

// One customer of the bank: the sign-in credentials, the previous sign-in,
// and the whole entry of the data file for answers that need more of it
// (accounts, cards, loans...).
struct Customer {
    std::string username;
    std::string password;
    // The previous sign-in, milliseconds since 1970; 0 for none.
    int64_t lastLoginMillis = 0;
    kv::Dictionary record;
};

// The bank's state, read from a data file: an XML property list whose root
// dictionary holds "Customers", an array of dictionaries with at least
// "Username" and "Password" (texts) and optionally "LastLogin" (a date).
// Everything else in the file is kept as it stands in root() and in each
// customer's record, so the format grows by adding keys; readers of new keys
// take them from there.
class BankData {
public:
    BankData() = default;

    // Raises kv::Exception "BankDataLoad" naming the file and what is wrong.
    static BankData loadFile(const std::string& path);
    // The same from a parsed property list.
    static BankData fromValue(const kv::Value& root);
    // The demo data file kept beside the simulator (tests and the demo only).
    static std::string defaultFile();

    const kv::Dictionary& root() const { return root_; }
    kv::Dictionary& root() { return root_; }
    std::vector<Customer>& customers() { return customers_; }
    const std::vector<Customer>& customers() const { return customers_; }
    // The customer with exactly this user name, or none.
    Customer* customerNamed(const std::string& username);

private:
    kv::Dictionary root_;
    std::vector<Customer> customers_;
};

}  // namespace sim
