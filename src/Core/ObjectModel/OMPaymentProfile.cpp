/*
 * Defines the payment profile's stored columns, builds profiles from the catalogue's payment
 * details and derives two values. isFixedAmount compares FixedAmount with DecimalExtender's
 * default value. PaymentElements is found each time by scanning the element repository for
 * elements whose profile has this profile's Id. Both derived values are also exposed as columns: a
 * memory-only one and a computed one. The file also registers this repository with OMLinks for the
 * payment profiles table.
 */
#include "src/Core/ObjectModel/OMPaymentProfile.h"

#include "j2c/DataObjects/DOPaymentDetail.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMPaymentElementRepository.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"

namespace {

// Elements and receipts link to their payment profile.
const bool linked = OMLinks::provideRepository<OMPaymentProfile, OMPaymentProfileRepository>(DTTables::PaymentProfiles);

}  // namespace

// Starting at the default value means a new profile counts as having no fixed amount until one is
// set.
OMPaymentProfile::OMPaymentProfile() : fixedAmount_(DecimalExtender::defaulValue()) {}

const OMEntityTable& OMPaymentProfile::Table() {
    // isFixedAmount and PaymentElements appear as columns but are not table columns. They are
    // worked out from other state each time they are read.
    static const OMEntityTable table(
        DTTables::PaymentProfiles,
        {
            OMColumns::id(),
            OMColumns::reference<&OMPaymentProfile::PaymentService, &OMPaymentProfile::setPaymentService>(
                "paymentserviceid", "PaymentService", DTTables::PaymentServices),
            OMColumns::text<&OMPaymentProfile::ServerSideId, &OMPaymentProfile::setServerSideId>("serversideid",
                                                                                                 "ServerSideId"),
            OMColumns::text<&OMPaymentProfile::EnglishName, &OMPaymentProfile::setEnglishName>("englishname",
                                                                                               "EnglishName"),
            OMColumns::text<&OMPaymentProfile::PersianName, &OMPaymentProfile::setPersianName>("persianname",
                                                                                               "PersianName"),
            OMColumns::text<&OMPaymentProfile::EnglishDescription, &OMPaymentProfile::setEnglishDescription>(
                "englishdescription", "EnglishDescription"),
            OMColumns::text<&OMPaymentProfile::PersianDescription, &OMPaymentProfile::setPersianDescription>(
                "persiandescription", "PersianDescription"),
            OMColumns::amount<&OMPaymentProfile::FixedAmount, &OMPaymentProfile::setFixedAmount>("fixedamount",
                                                                                                 "FixedAmount"),
            OMColumns::memory<&OMPaymentProfile::isFixedAmount>("isFixedAmount"),
            OMColumns::computed<OMPaymentProfile>("PaymentElements",
                                                  [](const OMPaymentProfile& p) {
                                                      kv::Array out;
                                                      // The element list is built anew on every read, so
                                                      // it follows the repository's current contents.
                                                      for (const auto& e : p.PaymentElements()) out.emplace_back(e);
                                                      return kv::Value(std::move(out));
                                                  }),
        },
        [] { return OMPaymentProfileRepository::Current(); });
    return table;
}

std::shared_ptr<OMPaymentProfile> OMPaymentProfile::initWithDataObject(const DOPaymentDetail& object,
                                                                       const OMPaymentServicePtr& group) {
    auto p = std::make_shared<OMPaymentProfile>();
    p->setPaymentService(group);
    p->setServerSideId(object.getId().value_or(""));
    p->setEnglishName(object.getForeignTitle().value_or(""));
    p->setPersianName(object.getTitle().value_or(""));
    p->setEnglishDescription(object.getForeignDescription().value_or(""));
    p->setPersianDescription(object.getDescription().value_or(""));
    // An absent or zero amount leaves FixedAmount at the default, so isFixedAmount is false.
    // Example: 50000.0 is stored as the Decimal 50000, and the profile then has a fixed amount.
    if (const double fixed = object.getFixAmount().value_or(0); fixed != 0) {
        p->setFixedAmount(kv::Decimal::fromDouble(fixed));
    }
    return p;
}

// True exactly when FixedAmount differs from the default value that the constructor sets.
bool OMPaymentProfile::isFixedAmount() const { return !(fixedAmount_ == DecimalExtender::defaulValue()); }

std::vector<std::shared_ptr<OMPaymentElement>> OMPaymentProfile::PaymentElements() const {
    std::vector<std::shared_ptr<OMPaymentElement>> out;
    // Scans every element of the repository on each call. The result keeps repository order.
    for (const auto& e : OMPaymentElementRepository::Current()->toTypedArray()) {
        // Elements with no profile are skipped. The match is by Id rather than by object, so an
        // element linked to another copy of the same profile is included.
        if (e->PaymentProfile() && e->PaymentProfile()->Id() == Id()) out.push_back(e);
    }
    return out;
}
