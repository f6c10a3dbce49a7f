#pragma once

#include <string>
#include <vector>

#include "src/Core/Data/DTStorage.h"

// User names as the customer types them: the same name may come with Persian
// (U+06F0..U+06F9), Arabic-Indic (U+0660..U+0669) or ASCII digits. And the
// names the phone knows its customer by: the last signed-in one ("Uzername"),
// and the new names of changes the bank may have made ("UzernameUnconfirmed"):
// each recorded before its change is sent, all kept until a sign-in or an
// answer of the bank settles them.
struct WAUsername {
    // Who a sign-in under a typed name is, as far as the phone can tell
    // before the bank answers.
    enum class Who {
        // Nobody signed in before (and nothing is stored), or the last
        // signed-in name.
        StoredCustomer,
        // The new name of an unconfirmed change, or any name where the phone
        // holds data it cannot name the owner of (its registry was lost or
        // reset): the stored customer only if the bank shows it after the
        // sign-in (another customer may hold that name).
        MaybeStoredCustomer,
        // Another user: the stored data is not theirs.
        Other,
    };

    // Whether two user names are the same name, digits compared in one form.
    static bool isSame(const std::string& one, const std::string& other);

    static Who whoIs(const std::string& typed);

    // Data is stored, and the registry names nobody as its owner: it was
    // lost or reset, or an erase for another customer stopped half way.
    static bool isOwnerUnknown();

    // Another customer is about to take the phone: the last one's name goes
    // before their data is erased, so that an erase cut short leaves data
    // of no known owner, which the next sign-in checks before showing it.
    // Writable once that is recorded; otherwise nothing may be erased, since
    // the new customer's name could not be recorded either.
    static DTStorage disownStoredData();
    // The erase did not happen after all: the data is the last customer's
    // again (nothing is done when that name was none).
    static void ownStoredDataAgain(const std::string& last);

    // A sign-in under `typed` went through as the stored customer. Under an
    // unconfirmed new name it confirms that change, as the bank's answer
    // would have; under the old name it shows none was made. Either way
    // nothing is left unconfirmed. Writable once the name is recorded.
    static DTStorage signedIn(const std::string& typed);
    // Another customer took the phone (their sign-in went through and the
    // stored data was erased): the last one's names are no concern. Writable
    // once the new customer's name is recorded.
    static DTStorage signedInAsOther(const std::string& typed);

    // A change to `newName` is about to be sent: from now on the bank may
    // know the customer by it. Writable once recorded; otherwise the change
    // must not go.
    static DTStorage changeRequested(const std::string& newName);
    // The bank refused that change. `wasUnconfirmed`: the name was one of an
    // earlier change still unknown, which this refusal does not settle.
    static void changeRefused(const std::string& newName, bool wasUnconfirmed);
    // The bank confirmed a change from `oldName` to `newName`: the next
    // sign-in under the new name is the same customer, and a remembered name
    // that was one of this customer's names follows. Writable once the new
    // name is recorded.
    static DTStorage changed(const std::string& oldName, const std::string& newName);

    // Whether `name` is the new name of a change still unknown.
    static bool isUnconfirmed(const std::string& name);
    // How many names the bank may know the customer by: the last signed-in
    // one and those of the changes still unknown, each once.
    static size_t namesKept();
    // The newest such name; "" when none.
    static std::string newestUnconfirmed();

    // The name the sign-in field offers: the remembered one, or the newest
    // unconfirmed name where the remembered one is the last signed-in name.
    static std::string offered();
    // After the bank refused `typed` as a wrong name or password, while a
    // change is unconfirmed: the customer's other names, which the bank may
    // know them by now, newest first (the old name last), each once. None
    // when `typed` is none of this customer's names.
    static std::vector<std::string> otherNamesToTry(const std::string& typed);
};
