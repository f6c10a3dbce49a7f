#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One request: the complete HTTP body, the op code the session routes the
// answer on, the sender's verb and context.
class EXRequest : public kv::Object {
public:
    // OpCode 0 is the sign-in, 1 every other request.
    static std::shared_ptr<EXRequest> initWithDataAndOpCode(std::string data, int32_t opCode);
    // OpCode 1.
    static std::shared_ptr<EXRequest> initWithDataAndVerb(std::string data, std::string verb);

    int32_t OpCode() const { return _opCode; }
    void setOpCode(int32_t opCode) { _opCode = opCode; }

    const std::string& Data() const { return _data; }
    void setData(std::string data) { _data = std::move(data); }

    // The word that names the operation for its sender. The request factory
    // puts the command text here; a sender with several operations sets its own.
    const std::string& Verb() const { return _verb; }
    void setVerb(std::string verb) {
        _verb = std::move(verb);
        _verbIsCommand = false;
    }
    // Set by the request factory: the verb is the command text, which may carry
    // secrets and must not reach a log line.
    void setCommandVerb(std::string command) {
        _verb = std::move(command);
        _verbIsCommand = true;
    }
    // Whether the verb was set by the sender rather than left as the command text.
    bool hasOwnVerb() const { return !_verbIsCommand; }

    // Whether the command carries a secret (a PIN, CVV2, password, second
    // password, new PIN, OTP, ticket) or typed service values: then neither
    // the command nor anything made of it is logged.
    bool CarriesSecret() const { return _carriesSecret; }
    void setCarriesSecret(bool carriesSecret) { _carriesSecret = carriesSecret; }

    // Context that the sender attaches for its answer handler.
    kv::Dictionary& Info() { return _info; }
    const kv::Dictionary& Info() const { return _info; }

    // Set when the request could not be built (no cryptographer, no session id,
    // encryption failure). Such a request is never posted: the exchange client
    // reports this error as the exchange's failure.
    const kv::ExceptionPtr& Error() const { return _error; }
    void setError(kv::ExceptionPtr error) { _error = std::move(error); }

    std::string toString() const override;

private:
    int32_t _opCode = 1;
    std::string _data;
    std::string _verb;
    bool _verbIsCommand = false;
    bool _carriesSecret = false;
    kv::Dictionary _info;
    kv::ExceptionPtr _error;
};

using EXRequestPtr = std::shared_ptr<EXRequest>;
