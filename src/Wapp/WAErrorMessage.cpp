/*
 * Builds one error-message entry from its parts.
 */
#include "src/Wapp/WAErrorMessage.h"

// Stores context and tag unchanged: callers must lower-case them, as lookups compare them exactly.
std::shared_ptr<WAErrorMessage> WAErrorMessage::initWithContext(const std::string& context, const std::string& tag,
                                                                const std::optional<std::string>& reason) {
    auto message = std::make_shared<WAErrorMessage>();
    message->context_ = context;
    message->tag_ = tag;
    message->reason_ = reason;
    return message;
}
