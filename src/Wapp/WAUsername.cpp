#include "src/Wapp/WAUsername.h"

#include "src/Wapp/WAWappConfigs.h"

namespace {

// ASCII digits for the Persian and Arabic-Indic ones (two UTF-8 bytes each:
// 0xDB 0xB0..0xB9 and 0xD9 0xA0..0xA9); everything else as it is.
std::string asciiDigits(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        if (lead == 0xDB && next >= 0xB0 && next <= 0xB9) {
            out.push_back(static_cast<char>('0' + (next - 0xB0)));
            ++i;
        } else if (lead == 0xD9 && next >= 0xA0 && next <= 0xA9) {
            out.push_back(static_cast<char>('0' + (next - 0xA0)));
            ++i;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

}  // namespace

bool WAUsername::isSame(const std::string& one, const std::string& other) {
    return asciiDigits(one) == asciiDigits(other);
}

bool WAUsername::isStoredCustomer(const std::string& typed) {
    const auto last = WAWappConfigs::Uzername();
    if (last.empty() || isSame(last, typed)) return true;
    const auto unconfirmed = WAWappConfigs::UzernameUnconfirmed();
    return !unconfirmed.empty() && isSame(unconfirmed, typed);
}

void WAUsername::signedIn(const std::string& typed) {
    const auto last = WAWappConfigs::Uzername();
    const auto unconfirmed = WAWappConfigs::UzernameUnconfirmed();
    if (!unconfirmed.empty() && !last.empty() && isSame(unconfirmed, typed) && !isSame(last, typed)) {
        changed(last, typed);
        return;
    }
    WAWappConfigs::setUzername(typed);
    // The bank let the old name in: the change did not happen.
    if (!unconfirmed.empty()) forgetChange();
    if (WAWappConfigs::Username().empty() && WAWappConfigs::isCacheUsername()) WAWappConfigs::setUsername(typed);
}

void WAUsername::changed(const std::string& oldName, const std::string& newName) {
    WAWappConfigs::setUzername(newName);
    if (WAWappConfigs::isCacheUsername() && isSame(WAWappConfigs::Username(), oldName)) {
        WAWappConfigs::setUsername(newName);
    }
    forgetChange();
}

void WAUsername::changeUnknown(const std::string& newName) { WAWappConfigs::setUzernameUnconfirmed(newName); }

void WAUsername::forgetChange() { WAWappConfigs::setUzernameUnconfirmed(""); }
