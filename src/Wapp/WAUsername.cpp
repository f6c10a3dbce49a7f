#include "src/Wapp/WAUsername.h"

#include "src/Core/ObjectModel/OMRepository.h"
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

bool isOneOf(const std::string& name, const std::vector<std::string>& names) {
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
    if (last.empty()) {
        // No name, yet data: whoever signs in may be anyone.
        return OMRepository::anyCustomerRowStored() ? Who::MaybeStoredCustomer : Who::StoredCustomer;
    }
    if (isSame(last, typed)) return Who::StoredCustomer;
    if (isUnconfirmed(typed)) return Who::MaybeStoredCustomer;
    return Who::Other;
}

bool WAUsername::isOwnerUnknown() { return WAWappConfigs::Uzername().empty() && OMRepository::anyCustomerRowStored(); }

DTStorage WAUsername::disownStoredData() { return WAWappConfigs::forgetUzername(); }

void WAUsername::ownStoredDataAgain(const std::string& last) {
    // Should this write fail too, the data stays of no known owner: checked
    // at the next sign-in, never shown unasked.
    if (!last.empty()) WAWappConfigs::setUzername(last);
}

DTStorage WAUsername::signedIn(const std::string& typed) {
    const auto last = WAWappConfigs::Uzername();
    if (!last.empty() && !isSame(last, typed) && isUnconfirmed(typed)) return changed(last, typed);
    const DTStorage stored = WAWappConfigs::setUzername(typed);
    // The bank let the old name in: none of the changes was made (a
    // customer has one name at a time).
    if (!WAWappConfigs::UzernamesUnconfirmed().empty()) WAWappConfigs::setUzernamesUnconfirmed({});
    if (WAWappConfigs::Username().empty() && WAWappConfigs::isCacheUsername()) WAWappConfigs::setUsername(typed);
    return stored;
}

DTStorage WAUsername::signedInAsOther(const std::string& typed) {
    const DTStorage stored = WAWappConfigs::setUzername(typed);
    WAWappConfigs::setUzernamesUnconfirmed({});
    WAWappConfigs::setUsername(typed);
    return stored;
}

DTStorage WAUsername::changeRequested(const std::string& newName) {
    auto names = WAWappConfigs::UzernamesUnconfirmed();
    // An earlier change to the same name is still unknown: it is recorded.
    if (isOneOf(newName, names)) return DTStorage::Writable;
    names.push_back(newName);
    return WAWappConfigs::setUzernamesUnconfirmed(names);
}

void WAUsername::changeRefused(const std::string& newName, bool wasUnconfirmed) {
    if (wasUnconfirmed) return;
    auto names = WAWappConfigs::UzernamesUnconfirmed();
    std::erase_if(names, [&](const std::string& n) { return isSame(n, newName); });
    WAWappConfigs::setUzernamesUnconfirmed(names);
}

DTStorage WAUsername::changed(const std::string& oldName, const std::string& newName) {
    const auto last = WAWappConfigs::Uzername();
    auto names = WAWappConfigs::UzernamesUnconfirmed();
    const DTStorage stored = WAWappConfigs::setUzername(newName);
    // Whichever of the customer's names the field remembered, the bank now
    // knows only the new one.
    names.push_back(oldName);
    names.push_back(last);
    if (WAWappConfigs::isCacheUsername() && isOneOf(WAWappConfigs::Username(), names)) {
        WAWappConfigs::setUsername(newName);
    }
    WAWappConfigs::setUzernamesUnconfirmed({});
    return stored;
}

bool WAUsername::isUnconfirmed(const std::string& name) { return isOneOf(name, WAWappConfigs::UzernamesUnconfirmed()); }

size_t WAUsername::namesKept() {
    std::vector<std::string> names;
    for (const auto& name : WAWappConfigs::UzernamesUnconfirmed())
        if (!isOneOf(name, names)) names.push_back(name);
    const auto last = WAWappConfigs::Uzername();
    return names.size() + (last.empty() || isOneOf(last, names) ? 0 : 1);
}

std::string WAUsername::newestUnconfirmed() {
    const auto names = WAWappConfigs::UzernamesUnconfirmed();
    return names.empty() ? "" : names.back();
}

std::string WAUsername::offered() {
    if (!WAWappConfigs::isCacheUsername()) return "";
    const auto remembered = WAWappConfigs::Username();
    const auto newest = newestUnconfirmed();
    if (!newest.empty() && isOneOf(remembered, {WAWappConfigs::Uzername()})) return newest;
    return remembered;
}

std::vector<std::string> WAUsername::otherNamesToTry(const std::string& typed) {
    const auto last = WAWappConfigs::Uzername();
    const auto names = WAWappConfigs::UzernamesUnconfirmed();
    if (last.empty() || names.empty()) return {};
    if (!isSame(typed, last) && !isOneOf(typed, names)) return {};
    // A name may come back in the list (demo -> demo2 -> demo): it is told once.
    std::vector<std::string> others;
    const auto add = [&](const std::string& name) {
        if (!isSame(name, typed) && !isOneOf(name, others)) others.push_back(name);
    };
    for (auto n = names.rbegin(); n != names.rend(); ++n) add(*n);
    add(last);
    return others;
}
