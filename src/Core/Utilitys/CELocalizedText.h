#pragma once

#include <functional>
#include <optional>
#include <string>

// The interface's fixed texts by key, from the application's default
// localisation table. The table is read by the UI layer, which plugs its
// lookup in at start-up; until then, and for a key the table lacks, the key
// itself is the text.
class CELocalizedText {
public:
    using Lookup = std::function<std::optional<std::string>(const std::string& key)>;

    static void setLookup(Lookup lookup);
    static std::string textForKey(const std::string& key);
};
