/*
 * Describes DOLogin's own fields to the table reader; on the wire they follow DOGeneral's, given
 * here as the superclass.
 */
#include "j2c/DOLogin.h"

const DOClass& DOLogin::Class() {
    // The two flags and the day count are Plain, unlike the texts and the date. lastLoginTime uses
    // DateNoneWhenZero, where DOGeneral's date uses DateNoneWhenNotPositive.
    static const DOClass c(
        "DOLogin", 29, &DOGeneral::Class(), DOClass::factory<DOLogin>,
        {
            {"sessionId", DOWire::Value, DOHeld::Text, &DOLogin::sessionId_},
            {"versionNumber", DOWire::Value, DOHeld::Text, &DOLogin::versionNumber_},
            {"downloadLink", DOWire::Value, DOHeld::Text, &DOLogin::downloadLink_},
            {"lastLoginTime", DOWire::Date, DOHeld::DateNoneWhenZero, &DOLogin::lastLoginTime_},
            {"forceChangeUserNameInFirstLogin", DOWire::Bool, DOHeld::Plain,
             &DOLogin::forceChangeUserNameInFirstLogin_},
            {"forceChangePasswordInFirstLogin", DOWire::Bool, DOHeld::Plain,
             &DOLogin::forceChangePasswordInFirstLogin_},
            {"remainingDaysToExpirePassword", DOWire::Int32, DOHeld::Plain, &DOLogin::remainingDaysToExpirePassword_},
        });
    return c;
}
