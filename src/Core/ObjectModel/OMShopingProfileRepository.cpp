/*
 * Finds a receipt by the name of the service it paid.
 */
#include "src/Core/ObjectModel/OMShopingProfileRepository.h"

#include "halvik/Extenders/Extender.h"

OMShopingProfilePtr OMShopingProfileRepository::getBySign(const std::string& text) const {
    for (const auto& r : items()) {
        const auto& profile = r->PaymentProfile();
        // Receipts without an item can match nothing.
        if (!profile) continue;
        if (Extender::equalsWith(profile->EnglishName(), text) || Extender::equalsWith(profile->PersianName(), text)) {
            return r;
        }
    }
    return nullptr;
}
