#pragma once

#include <optional>
#include <string>

// User names as the customer types them: the same name may come with Persian
// (U+06F0..U+06F9), Arabic-Indic (U+0660..U+0669) or ASCII digits. And the
// names the phone knows its customer by: the last signed-in one ("Uzername"),
// and the new name of a change the bank may have made ("UzernameUnconfirmed"):
// recorded before the change is sent, kept while its outcome is unknown.
struct WAUsername {
    // Who a sign-in under a typed name is, as far as the phone can tell
    // before the bank answers.
    enum class Who {
        // Nobody signed in before, or the last signed-in name.
        StoredCustomer,
        // The new name of an unconfirmed change: the stored customer only if
        // the bank shows it after the sign-in (another customer may hold
        // that name).
        MaybeStoredCustomer,
        // Another user: the stored data is not theirs.
        Other,
    };

    // Whether two user names are the same name, digits compared in one form.
    static bool isSame(const std::string& one, const std::string& other);

    static Who whoIs(const std::string& typed);

    // A sign-in under `typed` went through as the stored customer. Under the
    // unconfirmed new name it confirms the change, as the bank's answer would
    // have; under the old name it shows the change was not made. Either way
    // nothing is left unconfirmed.
    static void signedIn(const std::string& typed);
    // Another customer took the phone (their sign-in went through and the
    // stored data was erased): the last one's names are no concern.
    static void signedInAsOther(const std::string& typed);

    // A change to `newName` is about to be sent: from now on the bank may know
    // the customer by it. Gives the unconfirmed name it replaces, for
    // `changeRefused`.
    static std::string changeRequested(const std::string& newName);
    // The bank refused that change: what was unconfirmed before it is again.
    static void changeRefused(const std::string& newName, const std::string& replaced);
    // The bank confirmed a change from `oldName` to `newName`: the next
    // sign-in under the new name is the same customer, and a remembered name
    // that was one of this customer's names follows.
    static void changed(const std::string& oldName, const std::string& newName);

    // The name the sign-in field offers: the remembered one, or the new name
    // of an unconfirmed change where the remembered one is the last
    // signed-in name.
    static std::string offered();
    // After the bank refused `typed` as a wrong name or password, while a
    // change is unconfirmed: the customer's other name, which the bank may
    // know them by now.
    static std::optional<std::string> otherNameToTry(const std::string& typed);
};
