#pragma once

#include <string>

#include "platform/foundation/Exception.h"

// The one-button alert of a failed server request, its text built for the
// screen's error context; an ignorable failure (the one that comes with a
// session expiry) shows nothing.
struct WEErrorAlert {
    static void showWithContext(const std::string& context, const kv::ExceptionPtr& exception);
};
