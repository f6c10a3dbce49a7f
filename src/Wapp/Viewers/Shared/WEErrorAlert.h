#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Exception.h"

// The one-button alert of a failed server request, the only place that asks
// whether a failure is for the customer to see: an ignorable one (the one
// that comes with a session expiry, which has its own alert) shows nothing.
struct WEErrorAlert {
    using Describe = std::function<std::string(const kv::ExceptionPtr&)>;

    // The alert in the text `describe` makes of the failure.
    static void show(const kv::ExceptionPtr& error, const Describe& describe);
    // The alert in the error-message builder's text for the screen's context.
    static void show(const kv::ExceptionPtr& error, const std::string& context);
    // A failed confirmation. When no answer came back the outcome is unknown
    // and the operation has recorded itself so: the alert says so and points
    // at the statement and at the record's row in the history, never that
    // the request failed, and `afterUnknown` runs once the customer has
    // closed it (the screen goes back to where the operation started). A
    // refusal the bank answered reads as `refused` makes it.
    static void showForConfirmation(const kv::ExceptionPtr& error, const Describe& refused,
                                    std::function<void()> afterUnknown);
};
