/*
 * Maps receipts to their table: references to the paid item and the transaction record, a stored
 * copy of the item's server id and names, and a computed list of the receipt's lines.
 * setPaymentProfile writes the copy. After a row is read, didReadRow compares the copy with the
 * profile the row's id resolved to and puts an unstored profile built from the copy in its place
 * when they differ. The lines are not held by the receipt; they are found at each call in the line
 * repository by this receipt's Id.
 */
#include "src/Core/ObjectModel/OMShopingProfile.h"

#include "j2c/DataObjects/DOPaymentParameters.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMShopingElementRepository.h"
#include "src/Core/ObjectModel/OMShopingProfileRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"

namespace {

// A receipt element links to its receipt.
const bool linked = OMLinks::provideRepository<OMShopingProfile, OMShopingProfileRepository>(DTTables::ShopingProfiles);

}  // namespace

const OMEntityTable& OMShopingProfile::Table() {
    static const OMEntityTable table(
        DTTables::ShopingProfiles,
        {
            OMColumns::id(),
            OMColumns::reference<&OMShopingProfile::PaymentProfile, &OMShopingProfile::setPaymentProfile>(
                "paymentprofileid", "PaymentProfile", DTTables::PaymentProfiles),
            OMColumns::reference<&OMShopingProfile::Transaction, &OMShopingProfile::setTransaction>(
                "transactionid", "Transaction", DTTables::Transactions),
            OMColumns::text<&OMShopingProfile::PaymentServerSideId, &OMShopingProfile::setPaymentServerSideId>(
                "paymentserversideid", "PaymentServerSideId"),
            OMColumns::text<&OMShopingProfile::PaymentEnglishName, &OMShopingProfile::setPaymentEnglishName>(
                "paymentenglishname", "PaymentEnglishName"),
            OMColumns::text<&OMShopingProfile::PaymentPersianName, &OMShopingProfile::setPaymentPersianName>(
                "paymentpersianname", "PaymentPersianName"),
            OMColumns::computed<OMShopingProfile>("ShopingElements",
                                                  [](const OMShopingProfile& r) {
                                                      kv::Array out;
                                                      // Reads the lines afresh at each call, which makes
                                                      // the line repository if it does not exist yet.
                                                      for (const auto& e : r.ShopingElements()) out.emplace_back(e);
                                                      return kv::Value(std::move(out));
                                                  }),
        },
        [] { return OMShopingProfileRepository::Current(); });
    return table;
}

std::shared_ptr<OMShopingProfile> OMShopingProfile::initWithDataObject(const DOPaymentParameters& answer,
                                                                       const OMPaymentProfilePtr& profile,
                                                                       const OMTransactionPtr& transaction) {
    auto r = std::make_shared<OMShopingProfile>();
    r->setPaymentProfile(profile);
    r->setTransaction(transaction);
    // Sets the reference number on the record in memory only; nothing is saved here.
    if (transaction) transaction->setReferralNumber(answer.getReferenceNum().value_or(""));
    return r;
}

void OMShopingProfile::setPaymentProfile(const OMPaymentProfilePtr& profile) {
    paymentProfile_ = profile;
    // A null profile clears the reference but leaves the copied id and names as they were.
    if (!profile) return;
    paymentServerSideId_ = profile->ServerSideId();
    paymentEnglishName_ = profile->EnglishName();
    paymentPersianName_ = profile->PersianName();
}

void OMShopingProfile::didReadRow() {
    // A row without a copy (none is written without one) keeps what its id names.
    if (paymentServerSideId_.empty() && paymentEnglishName_.empty() && paymentPersianName_.empty()) return;
    // The profile the row's id named is kept only when it carries the same server id as the copy.
    if (paymentProfile_ && paymentProfile_->ServerSideId() == paymentServerSideId_) return;
    // Example: the copy holds server id "a" and the stored id now names a profile with "b". The
    // receipt gets a new profile built from the copy, with "a" and the copied names.
    auto own = std::make_shared<OMPaymentProfile>();
    own->setServerSideId(paymentServerSideId_);
    own->setEnglishName(paymentEnglishName_);
    own->setPersianName(paymentPersianName_);
    paymentProfile_ = own;
}

std::vector<std::shared_ptr<OMShopingElement>> OMShopingProfile::ShopingElements() const {
    std::vector<std::shared_ptr<OMShopingElement>> out;
    // Walks every line of the table at each call. Lines without a receipt are skipped.
    for (const auto& e : OMShopingElementRepository::Current()->items()) {
        if (e->ShopingProfile() && e->ShopingProfile()->Id() == Id()) out.push_back(e);
    }
    return out;
}
