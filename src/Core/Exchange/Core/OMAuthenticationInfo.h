#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Object.h"

// The sign-in credentials. The password never appears in toString or a log line.
class OMAuthenticationInfo : public kv::Object {
public:
    OMAuthenticationInfo() = default;
    OMAuthenticationInfo(std::string username, std::string password, int32_t authenticationType = 1)
        : _authenticationType(authenticationType), _username(std::move(username)), _password(std::move(password)) {}

    int32_t AuthenticationType() const { return _authenticationType; }
    void setAuthenticationType(int32_t type) { _authenticationType = type; }
    const std::string& Username() const { return _username; }
    void setUsername(std::string username) { _username = std::move(username); }
    const std::string& Password() const { return _password; }
    void setPassword(std::string password) { _password = std::move(password); }

    // The sign-in kind as the command carries it: "OTP" for 2, "US" otherwise.
    static std::string convertAsString(int32_t authenticationType) { return authenticationType == 2 ? "OTP" : "US"; }

    std::string toString() const override {
        return "OMAuthenticationInfo(" + _username + ", type " + std::to_string(_authenticationType) + ")";
    }

private:
    int32_t _authenticationType = 1;
    std::string _username;
    std::string _password;
};
