/*
 * Builds failure records: the constructor moves the error and verb into place, and the four static
 * factories wrap one in a shared pointer, leaving anything they are not given to the constructor's
 * defaults (change type Unspecified, empty verb).
 */
#include "src/Core/Data/DTChangeExceptionEventArgs.h"

DTChangeExceptionEventArgs::DTChangeExceptionEventArgs(kv::ExceptionPtr exception, int32_t changeType, std::string verb)
    : exception_(std::move(exception)), changeType_(changeType), verb_(std::move(verb)) {}

std::shared_ptr<DTChangeExceptionEventArgs> DTChangeExceptionEventArgs::initWithException(kv::ExceptionPtr e) {
    return std::make_shared<DTChangeExceptionEventArgs>(std::move(e));
}

std::shared_ptr<DTChangeExceptionEventArgs> DTChangeExceptionEventArgs::initWithException(kv::ExceptionPtr e,
                                                                                          int32_t changeType) {
    return std::make_shared<DTChangeExceptionEventArgs>(std::move(e), changeType);
}

std::shared_ptr<DTChangeExceptionEventArgs> DTChangeExceptionEventArgs::initWithException(kv::ExceptionPtr e,
                                                                                          const std::string& verb) {
    // The change type precedes the verb in the constructor, so the verb-only form passes
    // Unspecified itself.
    return std::make_shared<DTChangeExceptionEventArgs>(std::move(e), DTChangeTypeUnspecified, verb);
}

std::shared_ptr<DTChangeExceptionEventArgs> DTChangeExceptionEventArgs::initWithException(kv::ExceptionPtr e,
                                                                                          const std::string& verb,
                                                                                          int32_t changeType) {
    // This factory takes the verb before the change type, while the constructor wants them the
    // other way round.
    return std::make_shared<DTChangeExceptionEventArgs>(std::move(e), changeType, verb);
}
