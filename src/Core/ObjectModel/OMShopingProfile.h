#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMEntity.h"
#include "src/Core/ObjectModel/OMPaymentProfile.h"
#include "src/Core/ObjectModel/OMTransaction.h"

class DOPaymentParameters;
class OMShopingElement;

// The receipt of a service payment (table "shopingprofiles"): the item paid,
// the payment's transaction record and, in their own table, its lines.
//
// A receipt keeps its own copy of the item's server id and names: a catalogue
// download renumbers every profile, so on a later load the stored row id may
// name no profile or another service's. Such a receipt loads with an unstored
// profile made from its copy, so it always shows the service it paid.
class OMShopingProfile : public OMEntity {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // The receipt of a payment answer for the item and the record; the
    // record takes the answer's reference number (in memory).
    static std::shared_ptr<OMShopingProfile> initWithDataObject(const DOPaymentParameters& answer,
                                                                const OMPaymentProfilePtr& profile,
                                                                const OMTransactionPtr& transaction);

    const OMPaymentProfilePtr& PaymentProfile() const { return paymentProfile_; }
    // Also copies the item's server id and names.
    void setPaymentProfile(const OMPaymentProfilePtr& profile);
    const OMTransactionPtr& Transaction() const { return transaction_; }
    void setTransaction(const OMTransactionPtr& transaction) { transaction_ = transaction; }

    // Read at each call from the current line list, by this receipt's Id.
    std::vector<std::shared_ptr<OMShopingElement>> ShopingElements() const;

    std::string toString() const override { return ""; }

protected:
    void didReadRow() override;

private:
    const std::string& PaymentServerSideId() const { return paymentServerSideId_; }
    void setPaymentServerSideId(const std::string& id) { paymentServerSideId_ = id; }
    const std::string& PaymentEnglishName() const { return paymentEnglishName_; }
    void setPaymentEnglishName(const std::string& name) { paymentEnglishName_ = name; }
    const std::string& PaymentPersianName() const { return paymentPersianName_; }
    void setPaymentPersianName(const std::string& name) { paymentPersianName_ = name; }

    OMPaymentProfilePtr paymentProfile_;
    OMTransactionPtr transaction_;
    std::string paymentServerSideId_;
    std::string paymentEnglishName_;
    std::string paymentPersianName_;
};

using OMShopingProfilePtr = std::shared_ptr<OMShopingProfile>;
