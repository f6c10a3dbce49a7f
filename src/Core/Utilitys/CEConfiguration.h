#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// The bundle's configuration dictionary ("config"): input lengths, the
// deposit-number pattern and the deployment's fixed texts. Read on every call.
class CEConfiguration {
public:
    // None when the bundle lacks it or it holds no dictionary.
    static std::optional<kv::Value> dictionary();
    // The value stored under the key, as text; raises "InvalidConfigKey" for
    // a missing key.
    static std::string textForKey(const std::string& key);
};
