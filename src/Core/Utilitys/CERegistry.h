#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/Core/Data/DTStorage.h"

// The program's small persistent key-value store: a property-list dictionary
// in "kelvad.plist" of the documents folder, copied from the bundle's seed on
// first use. Every read goes to the file; every write replaces the whole file
// in one atomic step. No error leaves it as an exception: failures are
// logged, a missing file reads as if every key were missing, and a write
// without a file is dropped (the file is never made from nothing); a write
// answers whether it took, for callers whose next step depends on it. A file that cannot be read, holds no
// dictionary or no server address (or, with the address field hidden, one no
// sign-in can use) is set aside and the seed takes its place.
class CERegistry : public kv::Object {
public:
    // The singleton, made on first use (which puts the file in place). A new
    // one is made when the app's data folder has moved (tests do that).
    static std::shared_ptr<CERegistry> Current();

    static std::string registryName() { return "kelvad.plist"; }
    std::string registryPath() const;

    // The value under the key; none when the file or the key is missing.
    kv::Value getRegistryKeyValueForKeyName(const std::string& key);
    // Stores the value under the key; no value removes the key. Writable
    // when the file holds it now (also when it held it already); else why it
    // could not be written (ReadOnly also when there is no file to write).
    // `evenIfHeld` writes the file even when it holds the value already: the
    // write itself shows that the file takes writes now.
    DTStorage setRegistryKeyValue(const kv::Value& value, const std::string& key, bool evenIfHeld = false);

    // A switch is on when its value is a boolean true or a non-zero number;
    // `whenMissing` when the file does not hold the key.
    bool isSwitchOn(const std::string& key, bool whenMissing);

    // Whether a sign-in can use the address: "http://" or "https://" (any
    // letter case) and a host, written in letters, digits, ":", ".", "/"
    // and "-" only.
    static bool isUsableServerUrl(const std::string& url);

    // YES once after the file was replaced by the seed (the customer is told
    // that the settings were reset); NO after that, until it happens again.
    // `resetEarlier`: the caller sees that the file was reset where it could
    // not tell (a file missing at the start, a reset in an earlier run):
    // told once for this file.
    bool takeResetNotice(bool resetEarlier = false);

private:
    explicit CERegistry(std::string dataRoot);
    void putFileInPlace();
    bool copySeed() const;
    // Sets the damaged file aside and puts the seed in its place, once per
    // registry; the seed's dictionary, none when it could not be copied.
    std::optional<kv::Value> recover(const std::string& damage) const;
    // The file's dictionary; none when there is no file. A damaged file is
    // set aside and the seed's dictionary answered; raises when neither
    // can be had.
    std::optional<kv::Value> load() const;

    std::string dataRoot_;
    mutable bool recovered_ = false;
    mutable bool resetNotice_ = false;
    bool resetTold_ = false;
};

using CERegistryPtr = std::shared_ptr<CERegistry>;
