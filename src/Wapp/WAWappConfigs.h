#pragma once

#include <string>
#include <vector>

#include "src/Core/Data/DTStorage.h"

// Named access to the registry keys of the sign-in and settings screens. A
// missing key reads as "" (text) or NO (boolean); nothing is cached.
class WAWappConfigs {
public:
    static std::string ServerUrl();
    static void setServerUrl(const std::string& url);
    static bool isAutoExchange();
    static void setAutoExchange(bool on);
    static std::string Username();
    static void setUsername(const std::string& name);
    static bool isCacheUsername();
    // The selector is spelled so.
    static void setCahceUsername(bool on);
    static bool isCachePassword();
    static void setCahcePassword(bool on);
    // The user of the last successful sign-in (the key is spelled so).
    static std::string Uzername();
    // Writable once stored; else why the registry could not take it.
    static DTStorage setUzername(const std::string& name);
    // The last signed-in name goes ("" stands in its place), written even
    // where it is "" already: Writable shows that the registry took the write.
    static DTStorage forgetUzername();
    // The new names of user-name changes the bank may have made, oldest
    // first: their answers never came back (none when there is none). A file
    // that holds one name as text reads as that name.
    static std::vector<std::string> UzernamesUnconfirmed();
    // Writable once stored; else why the registry could not take them.
    static DTStorage setUzernamesUnconfirmed(const std::vector<std::string>& names);
};
