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
    // A failed change made in one request (a credential, a card's state, a
    // periodic report, a standing order's stop). When no answer came back the
    // bank may have made it: the alert reads the text of `unknownKey`, which
    // says what to look at to learn the outcome, never that the change
    // failed, and `afterUnknown` runs once the customer has closed it. A
    // refusal the bank answered reads as `refused` makes it. Whether the
    // outcome is unknown is the answer.
    static bool showForChange(const kv::ExceptionPtr& error, const char* unknownKey, const Describe& refused,
                              std::function<void()> afterUnknown = {});
    // A failed confirmation. When no answer came back the outcome is unknown
    // and the operation has recorded itself so: the alert says so and points
    // at the statement and at the record's row in the history, never that
    // the request failed, and `afterUnknown` runs once the customer has
    // closed it (the screen goes back to where the operation started). A
    // refusal the bank answered reads as `refused` makes it.
    static void showForConfirmation(const kv::ExceptionPtr& error, const Describe& refused,
                                    std::function<void()> afterUnknown);
};
