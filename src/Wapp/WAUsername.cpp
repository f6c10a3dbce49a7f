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

bool isOneOf(const std::string& name, std::initializer_list<std::string> names) {
    for (const auto& n : names)
        if (!n.empty() && WAUsername::isSame(name, n)) return true;
    return false;
}

}  // namespace

bool WAUsername::isSame(const std::string& one, const std::string& other) {
    return asciiDigits(one) == asciiDigits(other);
}

WAUsername::Who WAUsername::whoIs(const std::string& typed) {
    const auto last = WAWappConfigs::Uzername();
    if (last.empty() || isSame(last, typed)) return Who::StoredCustomer;
    const auto unconfirmed = WAWappConfigs::UzernameUnconfirmed();
    if (!unconfirmed.empty() && isSame(unconfirmed, typed)) return Who::MaybeStoredCustomer;
    return Who::Other;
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
    if (!unconfirmed.empty()) WAWappConfigs::setUzernameUnconfirmed("");
    if (WAWappConfigs::Username().empty() && WAWappConfigs::isCacheUsername()) WAWappConfigs::setUsername(typed);
}

void WAUsername::signedInAsOther(const std::string& typed) {
    WAWappConfigs::setUzernameUnconfirmed("");
    WAWappConfigs::setUsername(typed);
    WAWappConfigs::setUzername(typed);
}

std::string WAUsername::changeRequested(const std::string& newName) {
    auto replaced = WAWappConfigs::UzernameUnconfirmed();
    WAWappConfigs::setUzernameUnconfirmed(newName);
    return replaced;
}

void WAUsername::changeRefused(const std::string& newName, const std::string& replaced) {
    if (isSame(WAWappConfigs::UzernameUnconfirmed(), newName)) WAWappConfigs::setUzernameUnconfirmed(replaced);
}

void WAUsername::changed(const std::string& oldName, const std::string& newName) {
    const auto last = WAWappConfigs::Uzername();
    const auto unconfirmed = WAWappConfigs::UzernameUnconfirmed();
    WAWappConfigs::setUzername(newName);
    // Whichever of the customer's names the field remembered, the bank now
    // knows only the new one.
    if (WAWappConfigs::isCacheUsername() && isOneOf(WAWappConfigs::Username(), {oldName, last, unconfirmed})) {
        WAWappConfigs::setUsername(newName);
    }
    WAWappConfigs::setUzernameUnconfirmed("");
}

std::string WAUsername::offered() {
    if (!WAWappConfigs::isCacheUsername()) return "";
    const auto remembered = WAWappConfigs::Username();
    const auto unconfirmed = WAWappConfigs::UzernameUnconfirmed();
    if (!unconfirmed.empty() && isOneOf(remembered, {WAWappConfigs::Uzername()})) return unconfirmed;
    return remembered;
}

std::optional<std::string> WAUsername::otherNameToTry(const std::string& typed) {
    const auto last = WAWappConfigs::Uzername();
    const auto unconfirmed = WAWappConfigs::UzernameUnconfirmed();
    if (last.empty() || unconfirmed.empty()) return std::nullopt;
    if (isSame(typed, last)) return unconfirmed;
    if (isSame(typed, unconfirmed)) return last;
    return std::nullopt;
}
