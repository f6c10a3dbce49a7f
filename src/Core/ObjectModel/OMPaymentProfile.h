#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMPaymentNode.h"

class DOPaymentDetail;
class OMPaymentElement;
class OMPaymentService;
using OMPaymentServicePtr = std::shared_ptr<OMPaymentService>;

// A payable item of the catalogue (table "paymentprofiles"), in one group.
// Its ServerSideId is the payment id of the payment commands.
class OMPaymentProfile : public OMPaymentNode {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    OMPaymentProfile();
    // A profile of a download in the group; a fixed amount of 0 or none
    // means the item has no fixed price.
    static std::shared_ptr<OMPaymentProfile> initWithDataObject(const DOPaymentDetail& object,
                                                                const OMPaymentServicePtr& group);

    const OMPaymentServicePtr& PaymentService() const { return paymentService_; }
    void setPaymentService(const OMPaymentServicePtr& group) { paymentService_ = group; }
    const std::string& EnglishDescription() const { return englishDescription_; }
    void setEnglishDescription(const std::string& text) { englishDescription_ = text; }
    const std::string& PersianDescription() const { return persianDescription_; }
    void setPersianDescription(const std::string& text) { persianDescription_ = text; }
    // The no-value amount when the item has no fixed price.
    const kv::Decimal& FixedAmount() const { return fixedAmount_; }
    void setFixedAmount(const kv::Decimal& amount) { fixedAmount_ = amount; }
    bool isFixedAmount() const;

    // Read at each call from the current element list, by this profile's Id.
    std::vector<std::shared_ptr<OMPaymentElement>> PaymentElements() const;

private:
    OMPaymentServicePtr paymentService_;
    std::string englishDescription_;
    std::string persianDescription_;
    kv::Decimal fixedAmount_;
};

using OMPaymentProfilePtr = std::shared_ptr<OMPaymentProfile>;
