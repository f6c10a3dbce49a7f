#pragma once

#include <string>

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
    static void setUzername(const std::string& name);
    // The new name of a user-name change the bank may have made: its answer
    // never came back ("" when there is none).
    static std::string UzernameUnconfirmed();
    static void setUzernameUnconfirmed(const std::string& name);
};
