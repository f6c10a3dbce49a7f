/*
 * Looks up interface texts by key through the platform's localisation table.
 */
#include "src/Core/Utilitys/CELocalizedText.h"

#include "platform/foundation/Localization.h"

std::string CELocalizedText::textForKey(const std::string& key) { return kv::localizedString(key); }
