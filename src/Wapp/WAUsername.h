#pragma once

#include <string>

// User names as the customer types them: the same name may come with Persian
// (U+06F0..U+06F9), Arabic-Indic (U+0660..U+0669) or ASCII digits. And the
// name the phone knows its customer by: the last signed-in one ("Uzername"),
// and the new name of a change whose answer never came back
// ("UzernameUnconfirmed"), which the bank may know them by already.
struct WAUsername {
    // Whether two user names are the same name, digits compared in one form.
    static bool isSame(const std::string& one, const std::string& other);

    // Whether a sign-in under `typed` is the customer whose data the phone
    // holds: nobody signed in before, the last signed-in name, or the new
    // name of a change whose outcome is unknown.
    static bool isStoredCustomer(const std::string& typed);
    // A sign-in under `typed` went through. Under the unconfirmed new name it
    // confirms the change, as the bank's answer would have; under the old
    // name it shows the change was not made. Either way nothing is left
    // unconfirmed.
    static void signedIn(const std::string& typed);
    // The bank confirmed a change from `oldName` to `newName`: the next
    // sign-in under the new name is the same customer, and a remembered name
    // that was the old one follows.
    static void changed(const std::string& oldName, const std::string& newName);
    // A change to `newName` went out and no answer came back.
    static void changeUnknown(const std::string& newName);
    // Another customer takes the phone: the last one's change is no concern.
    static void forgetChange();
};
