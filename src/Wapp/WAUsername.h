#pragma once

#include <string>

// User names as the customer types them: the same name may come with Persian
// (U+06F0..U+06F9), Arabic-Indic (U+0660..U+0669) or ASCII digits.
struct WAUsername {
    // Whether two user names are the same name, digits compared in one form.
    static bool isSame(const std::string& one, const std::string& other);
};
