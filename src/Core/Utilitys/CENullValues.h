#pragma once

#include <string>

// The key whose localised text stands for a value not received yet (the null
// date, amount and integer).
inline constexpr const char* kNullValueRequiresUpdate = "NullValueRequiresUpdate";
