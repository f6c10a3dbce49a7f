#include "src/Core/Utilitys/CELocalizedText.h"

#include <mutex>

namespace {
std::mutex lookupMutex;
CELocalizedText::Lookup& lookupSlot() {
    static CELocalizedText::Lookup lookup;
    return lookup;
}
}  // namespace

void CELocalizedText::setLookup(Lookup lookup) {
    std::lock_guard lock(lookupMutex);
    lookupSlot() = std::move(lookup);
}

std::string CELocalizedText::textForKey(const std::string& key) {
    Lookup lookup;
    {
        std::lock_guard lock(lookupMutex);
        lookup = lookupSlot();
    }
    if (lookup) {
        if (auto text = lookup(key)) return *text;
    }
    return key;
}
