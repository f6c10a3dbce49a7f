#pragma once

#include <string>

// The interface's fixed texts by key, from the localisation table of the
// process's language (see kv::Localization); for a key the table lacks, the
// key itself is the text.
class CELocalizedText {
public:
    static std::string textForKey(const std::string& key);
};
