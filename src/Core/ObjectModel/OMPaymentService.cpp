/*
 * Maps payment groups to the table "paymentservices", builds them from a catalogue download, and
 * answers their child groups and profiles. Table() gives the columns the storage layer reads and
 * writes through. The parent link is stored as an id and restored by the repository after a load.
 * Children and PaymentProfiles scan the current repositories at each call, so they follow whatever
 * those lists hold at that moment.
 */
#include "src/Core/ObjectModel/OMPaymentService.h"

#include "j2c/DataObjects/DOPaymentService.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"

namespace {

// Profiles and groups link to their service group.
const bool linked = OMLinks::provideRepository<OMPaymentService, OMPaymentServiceRepository>(DTTables::PaymentServices);

}  // namespace

namespace {
// Wraps each entity as a kv::Value, keeping list order; an empty list gives an empty array.
template <class E>
kv::Value arrayOf(const std::vector<std::shared_ptr<E>>& list) {
    kv::Array out;
    for (const auto& e : list) out.push_back(kv::Value(e));
    return kv::Value(std::move(out));
}
}  // namespace

const OMEntityTable& OMPaymentService::Table() {
    // Built once, on the first call. "parentid" is written from storedParentId, the live parent's
    // Id, but read back into ParentServiceId. A loaded group therefore has no parent link until
    // the repository's didLoadTable resolves it. The computed columns run Children and
    // PaymentProfiles at each read.
    static const OMEntityTable table(
        DTTables::PaymentServices,
        {
            OMColumns::id(),
            OMColumns::integer<&OMPaymentService::storedParentId, &OMPaymentService::setParentServiceId>(
                "parentid", "StoredParentId"),
            OMColumns::text<&OMPaymentService::ServerSideId, &OMPaymentService::setServerSideId>("serversideid",
                                                                                                 "ServerSideId"),
            OMColumns::text<&OMPaymentService::EnglishName, &OMPaymentService::setEnglishName>("englishname",
                                                                                               "EnglishName"),
            OMColumns::text<&OMPaymentService::PersianName, &OMPaymentService::setPersianName>("persianname",
                                                                                               "PersianName"),
            OMColumns::memory<&OMPaymentService::PaymentService>("PaymentService"),
            OMColumns::memory<&OMPaymentService::ParentServiceId>("ParentServiceId"),
            OMColumns::computed<OMPaymentService>("Children",
                                                  [](const OMPaymentService& g) { return arrayOf(g.Children()); }),
            OMColumns::computed<OMPaymentService>(
                "PaymentProfiles", [](const OMPaymentService& g) { return arrayOf(g.PaymentProfiles()); }),
        },
        [] { return OMPaymentServiceRepository::Current(); });
    return table;
}

std::shared_ptr<OMPaymentService> OMPaymentService::initWithDataObject(
    const DOPaymentService& object, const std::shared_ptr<OMPaymentService>& parent) {
    auto g = std::make_shared<OMPaymentService>();
    // The repository's rebuild passes none here and sets the parent later, in persist.
    g->setPaymentService(parent);
    // A missing field becomes ""; the foreign title goes to EnglishName and the title to
    // PersianName.
    g->setServerSideId(object.getId().value_or(""));
    g->setEnglishName(object.getForeignTitle().value_or(""));
    g->setPersianName(object.getTitle().value_or(""));
    return g;
}

std::vector<std::shared_ptr<OMPaymentService>> OMPaymentService::Children() const {
    std::vector<std::shared_ptr<OMPaymentService>> out;
    for (const auto& g : OMPaymentServiceRepository::Current()->toTypedArray()) {
        // Matches on the parent's Id, not on the pointer, and skips root groups; each call walks
        // the whole group list.
        if (g->PaymentService() && g->PaymentService()->Id() == Id()) out.push_back(g);
    }
    return out;
}

std::vector<std::shared_ptr<OMPaymentProfile>> OMPaymentService::PaymentProfiles() const {
    std::vector<std::shared_ptr<OMPaymentProfile>> out;
    for (const auto& p : OMPaymentProfileRepository::Current()->toTypedArray()) {
        if (p->PaymentService() && p->PaymentService()->Id() == Id()) out.push_back(p);
    }
    return out;
}
