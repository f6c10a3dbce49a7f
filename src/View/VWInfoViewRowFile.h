#pragma once

#include <string>

#include "platform/foundation/Value.h"

// The row files of the information views: XML property lists in the
// bundle's "rows" folder, one folder per interface language ("rows/fa",
// "rows/en"), since a row's "Title" is shown as it stands. The root is an
// array of sections, each an array of row dictionaries.
class VWInfoViewRowFile {
public:
    // The rows of the named file in the language of the interface texts;
    // none when the name is unusable, the file is missing or unreadable, or
    // its root is not an array.
    static kv::Value load(const std::string& name);
    // The same in the given language ("fa", "en").
    static kv::Value loadInLanguage(const std::string& name, const std::string& language);
    // Where that file would be; "" for a name or language that is not a plain file name.
    static std::string pathOf(const std::string& name, const std::string& language);
};
