/*
 * Declares the sign-in answer: DOGeneral's fields plus the session, version, download link, last
 * sign-in time, two first-sign-in flags and the days until the password expires. Each is held as a
 * kv::Value that DOLogin::Class's table fills through a member pointer. Getters turn the held
 * values into optional text and dates, or into a plain bool and int32. Setters box values the same
 * way, so the simulator writes what the decoder reads.
 */
#pragma once

#include <cstdint>

#include "j2c/DOGeneral.h"

// The answer to the sign-in request (serial-version id 29).
class DOLogin : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // remainingDaysToExpirePassword when the password never expires.
    static int32_t NEVER() { return INT32_MIN; }

    std::optional<std::string> getSessionId() const { return textOf(sessionId_); }
    std::optional<std::string> getVersionNumber() const { return textOf(versionNumber_); }
    std::optional<std::string> getDownloadLink() const { return textOf(downloadLink_); }
    std::optional<kv::Date> getLastLoginTime() const { return dateOf(lastLoginTime_); }
    bool getForceChangeUserNameInFirstLogin() const { return forceChangeUserNameInFirstLogin_.asBool(); }
    bool getForceChangePasswordInFirstLogin() const { return forceChangePasswordInFirstLogin_.asBool(); }
    // Compare the result with NEVER() before treating it as a count of days: INT32_MIN passes
    // through the cast unchanged.
    int32_t getRemainingDaysToExpirePassword() const {
        return static_cast<int32_t>(remainingDaysToExpirePassword_.asInteger());
    }

    // The properties the session reads.
    std::optional<std::string> sessionId() const { return getSessionId(); }
    std::optional<kv::Date> lastLoginTime() const { return getLastLoginTime(); }

    void setSessionId(kv::Value v) { sessionId_ = std::move(v); }
    void setVersionNumber(kv::Value v) { versionNumber_ = std::move(v); }
    void setDownloadLink(kv::Value v) { downloadLink_ = std::move(v); }
    void setLastLoginTime(std::optional<kv::Date> v) { lastLoginTime_ = boxDate(v); }
    void setForceChangeUserNameInFirstLogin(bool v) { forceChangeUserNameInFirstLogin_ = kv::Value(v); }
    void setForceChangePasswordInFirstLogin(bool v) { forceChangePasswordInFirstLogin_ = kv::Value(v); }
    // Stored with width 32, the Int32 wire form the class table gives this field.
    void setRemainingDaysToExpirePassword(int32_t v) { remainingDaysToExpirePassword_ = kv::Value::integer(v, 32); }


private:
    kv::Value sessionId_;
    kv::Value versionNumber_;
    kv::Value downloadLink_;
    kv::Value lastLoginTime_;
    kv::Value forceChangeUserNameInFirstLogin_;
    kv::Value forceChangePasswordInFirstLogin_;
    kv::Value remainingDaysToExpirePassword_;
};
