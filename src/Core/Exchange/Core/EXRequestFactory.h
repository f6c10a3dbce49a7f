#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/Core/Exchange/Core/EXCommand.h"
#include "src/Core/Exchange/Core/OMAuthenticationInfo.h"
#include "src/Core/Exchange/EXRequest.h"

// One parameter pair of a payment profile: the element's server-side id and
// the value typed for it.
struct EXPaymentParameter {
    std::string ServerSideId;
    std::string Value;
};

// Turns a filled command into the request that goes to the server: fills the
// two leading placeholders, pads, encrypts and frames the HTTP body.
class EXRequestFactory {
public:
    EXRequestFactory() = delete;

    // Body "LogOn" + client public key + " " + cipher text; OpCode 0, no verb.
    // The sequence counter is neither used nor advanced.
    static EXRequestPtr buildSignInRequestForAuthenticationInfo(const OMAuthenticationInfo& info);

    // Fills "SequenceId" with the next value of the process-wide counter and
    // "CIF" with "0"; body session id + " " + cipher text; OpCode 1, Verb the
    // filled command. `carriesSecret` (a PIN, CVV2, password, second password,
    // new PIN, OTP or ticket) keeps the command out of the log.
    //
    // When building fails (no cryptographer, no session id yet, encryption
    // failure) the request comes back with an empty body and the error in
    // Error(); the exchange client reports that error instead of posting.
    static EXRequestPtr buildRequestForCommand(EXCommand& command, bool carriesSecret = false);

    // Fills "PRM0".."PRM4" and "VAL0".."VAL4" from the elements in order
    // ("null" for pairs without an element); elements past the fifth are ignored.
    static EXCommand& replaceStringInCommand(EXCommand& command, const std::vector<EXPaymentParameter>& elements);

    // The plain text that is encrypted: the command, plus one space when its
    // length in UTF-16 units is a multiple of 16 (0 included).
    static std::string plainTextForCommand(const std::string& command);

    // Where ordinary requests take the session id from (the session installs
    // it); none before the first successful sign-in.
    using SessionIdProvider = std::function<std::optional<std::string>()>;
    static void setSessionIdProvider(SessionIdProvider provider);
};
