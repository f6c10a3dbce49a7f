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
// logged, and a write answers whether it took, for callers whose next step
// depends on it. A file that cannot be read, holds no dictionary or no
// server address (or, with the address field hidden, one no sign-in can use)
// is set aside and the seed takes its place; a missing file is the seed's
// place too. The file is never made from nothing, only from the seed.
//
// Where the phone cannot store the seed (its storage is full, the folder
// read-only), a damaged file stays where it is and the seed's values serve
// the reads, so the app still starts and signs in; writes answer why they
// cannot be kept. Each later read or write tries again, so the seed takes
// its place in the same run once the phone stores again.
class CERegistry : public kv::Object {
public:
    // The singleton, made on first use (which puts the file in place and
    // removes the temporary files of writes cut short). A new
    // one is made when the app's data folder has moved (tests do that).
    static std::shared_ptr<CERegistry> Current();

    static std::string registryName() { return "kelvad.plist"; }
    std::string registryPath() const;

    // The value under the key (the seed's while no file can be had); none
    // when the key is missing, or when neither the file nor the seed can be read.
    kv::Value getRegistryKeyValueForKeyName(const std::string& key);
    // Stores the value under the key; no value removes the key. Writable
    // when the file holds it now (also when it held it already); else why it
    // could not be written (ReadOnly also when the bundle has no seed to
    // make the file from).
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

    // YES once after a damaged file was found and the seed's values took its
    // place (the customer is told that the settings were reset), whether the
    // seed could be stored then or only later; NO after that, until it
    // happens again.
    // `resetEarlier`: the caller sees that the file was reset where it could
    // not tell (a file missing at the start, a reset in an earlier run):
    // told once for this file.
    bool takeResetNotice(bool resetEarlier = false);

private:
    // What the registry holds now: the file's dictionary (`inFile`), or the
    // seed's while no file can be had (`storage` says why).
    struct Held {
        std::optional<kv::Value> content;
        bool inFile = false;
        DTStorage storage = DTStorage::ReadOnly;
    };

    explicit CERegistry(std::string dataRoot);
    void putFileInPlace();
    void removeLeftovers() const;
    // Copies the seed over the registry file: Writable when it took, else
    // what kept it out (`why` for the log).
    DTStorage copySeed(std::string& why) const;
    // The bundle's seed dictionary; none when it is missing or damaged.
    static std::optional<kv::Value> seedValues();
    // A file found damaged: told once, and the seed put in its place as soon
    // as the phone takes it.
    void damaged(const std::string& damage) const;
    // Sets the damaged file aside and puts the seed in its place; where the
    // seed cannot be stored, the file is put back as it was. Raises when the
    // seed put in place is damaged too.
    Held replaceDamaged() const;
    // The seed's values serving, the file not to be had for `why`; the
    // cause is logged once until a file serves again.
    Held seedServing(DTStorage why, const std::string& logged) const;
    // The file's dictionary, the seed put in place first where the file is
    // missing or damaged; the seed's values while it cannot be. Raises when
    // the seed put in place is damaged too.
    Held load() const;

    std::string dataRoot_;
    // A damaged file still in place, kept until the seed can replace it.
    mutable std::string damage_;
    // The seed put in place was damaged too: not replaced by itself again.
    mutable bool seedDamaged_ = false;
    // The seed's values are serving: its cause was logged once.
    mutable bool serving_ = false;
    mutable bool resetNotice_ = false;
    bool resetTold_ = false;
};

using CERegistryPtr = std::shared_ptr<CERegistry>;
