/*
 * Carries one failed change to the change handlers: the error, the kind of change it concerned and
 * a verb naming the work. The static initWithException forms hand out shared instances, and the
 * verb is the only part that can change afterwards.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Object.h"
#include "src/Core/Data/DTChangeType.h"

// The record of a failed change. The error is none for a failed table write.
class DTChangeExceptionEventArgs : public kv::Object {
public:
    // With both defaults, a bare error already makes a complete record.
    explicit DTChangeExceptionEventArgs(kv::ExceptionPtr exception, int32_t changeType = DTChangeTypeUnspecified,
                                        std::string verb = "");

    static std::shared_ptr<DTChangeExceptionEventArgs> initWithException(kv::ExceptionPtr e);
    static std::shared_ptr<DTChangeExceptionEventArgs> initWithException(kv::ExceptionPtr e, int32_t changeType);
    static std::shared_ptr<DTChangeExceptionEventArgs> initWithException(kv::ExceptionPtr e, const std::string& verb);
    static std::shared_ptr<DTChangeExceptionEventArgs> initWithException(kv::ExceptionPtr e, const std::string& verb,
                                                                         int32_t changeType);

    const kv::ExceptionPtr& Exception() const { return exception_; }
    int32_t ChangeType() const { return changeType_; }
    const std::string& Verb() const { return verb_; }
    // The error and change type stay as built; only the verb can be replaced.
    void setVerb(const std::string& verb) { verb_ = verb; }

private:
    kv::ExceptionPtr exception_;
    int32_t changeType_;
    std::string verb_;
};

using DTChangeExceptionEventArgsPtr = std::shared_ptr<DTChangeExceptionEventArgs>;
