#pragma once

#include <string>

#include "src/Core/Data/DTChangeExceptionEventArgs.h"

// The one-button alert the item screens show when server work they asked
// for fails: shown at once: the error-message builder's text for the screen's context, no
// tag; nothing for an ignorable failure (session expiry has its own alert).
void WEShowChangeFailure(const std::string& context, const DTChangeExceptionEventArgsPtr& args);
