#include "src/Core/Exchange/Core/EXRequestFactory.h"

#include <cstdint>
#include <mutex>

#include "j2c/INParameterUtil.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "src/Core/Exchange/EXStateChangingRequest.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"

namespace {

// The process-wide sequence counter: 0 at start, never reset.
uint32_t sequenceCounter = 0;

std::mutex providerMutex;
EXRequestFactory::SessionIdProvider sessionIdProvider;

std::optional<std::string> currentSessionId() {
    EXRequestFactory::SessionIdProvider provider;
    {
        std::lock_guard lock(providerMutex);
        provider = sessionIdProvider;
    }
    if (!provider) return std::nullopt;
    return provider();
}

// Logs a build failure and marks the request with it; the body is dropped so
// that nothing half-built can be posted.
void failBuild(const EXRequestPtr& request) {
    kv::ExceptionPtr error = kv::currentException();
    kv::logError(error->description());
    request->setData("");
    request->setError(error);
}

// The third word of a command: its command word.
std::string_view commandWordOf(std::string_view command) {
    for (int skip = 0; skip < 2; ++skip) {
        const size_t space = command.find(' ');
        if (space == std::string_view::npos) return {};
        command.remove_prefix(space + 1);
    }
    return command.substr(0, command.find(' '));
}

}  // namespace

void EXRequestFactory::setSessionIdProvider(SessionIdProvider provider) {
    std::lock_guard lock(providerMutex);
    sessionIdProvider = std::move(provider);
}

std::string EXRequestFactory::plainTextForCommand(const std::string& command) {
    // Counted in UTF-16 units, as the server counts, not in UTF-8 bytes.
    if (kv::text::utf16Length(command) % 16 == 0) return command + " ";
    return command;
}

EXRequestPtr EXRequestFactory::buildSignInRequestForAuthenticationInfo(const OMAuthenticationInfo& info) {
    EXCommand command("SequenceId CIF login Username Password SignInType");
    command.fill("SequenceId", "0")
        .fill("CIF", "0")
        .fill("Username", info.Username())
        .fill("Password", info.Password())
        .fill("SignInType", OMAuthenticationInfo::convertAsString(info.AuthenticationType()));
    auto request = EXRequest::initWithDataAndOpCode("", 0);
    try {
        // A separator inside the user name or password would shift the
        // command's words on the server; such a sign-in is not sent.
        checkCommandValue("Username", info.Username());
        checkCommandValue("Password", info.Password());
        auto cryptographer = IOCryptographer::Current();
        std::string body = "LogOn" + cryptographer->ClientPublicKey() + " " +
                           cryptographer->asStringEncryptString(plainTextForCommand(command.toString()));
        kv::logLine(body);  // public key and cipher text only
        request->setData(std::move(body));
    } catch (...) {
        failBuild(request);
    }
    return request;
}

EXRequestPtr EXRequestFactory::buildRequestForCommand(EXCommand& command, bool carriesSecret) {
    // Unsigned arithmetic wraps without undefined behaviour; the server reads a 32-bit "%d".
    const int32_t sequence = static_cast<int32_t>(sequenceCounter++);
    command.fill("SequenceId", std::to_string(sequence)).fill("CIF", "0");
    const std::string filled = command.toString();
    if (!carriesSecret) kv::logDebug(filled);
    // The command word alone says whether the bank's state changes.
    auto request = EXStateChangingRequest::isStateChangingWord(commandWordOf(filled))
                       ? std::make_shared<EXStateChangingRequest>()
                       : EXRequest::initWithDataAndOpCode("", 1);
    request->setOpCode(1);
    request->setCommandVerb(filled);
    request->setCarriesSecret(carriesSecret);
    try {
        auto cryptographer = IOCryptographer::Current();
        auto sessionId = currentSessionId();
        if (!sessionId) throw kv::Exception("RequestBuildFailure", "No session id before the first sign-in");
        request->setData(*sessionId + " " + cryptographer->asStringEncryptString(plainTextForCommand(filled)));
    } catch (...) {
        failBuild(request);
    }
    return request;
}

EXCommand& EXRequestFactory::replaceStringInCommand(EXCommand& command,
                                                    const std::vector<EXPaymentParameter>& elements) {
    const int count = INParameterUtil::PAYMENT_PARAMETER_COUNT;
    for (int k = 0; k < count; ++k) {
        const std::string index = std::to_string(k);
        if (static_cast<size_t>(k) < elements.size()) {
            command.fill("PRM" + index, elements[k].ServerSideId).fill("VAL" + index, elements[k].Value);
        } else {
            command.fill("PRM" + index, INParameterUtil::getEmptyStringParameter())
                .fill("VAL" + index, INParameterUtil::getEmptyStringParameter());
        }
    }
    return command;
}
