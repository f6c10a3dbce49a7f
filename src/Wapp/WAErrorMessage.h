#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// One entry of the error-message table: a context and a tag (both lower
// case) and the text shown to the customer.
class WAErrorMessage : public kv::Object {
public:
    static std::shared_ptr<WAErrorMessage> initWithContext(const std::string& context, const std::string& tag,
                                                           const std::optional<std::string>& reason);

    const std::string& Context() const { return context_; }
    const std::string& Tag() const { return tag_; }
    // None for an alias that names no entry.
    const std::optional<std::string>& Reason() const { return reason_; }
    void setReason(const std::optional<std::string>& reason) { reason_ = reason; }

    std::string toString() const override { return context_ + "|" + tag_; }

private:
    std::string context_;
    std::string tag_;
    std::optional<std::string> reason_;
};

using WAErrorMessagePtr = std::shared_ptr<WAErrorMessage>;
