#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMPaymentNode.h"

class DOPaymentService;
class OMPaymentProfile;

// A group of the payment catalogue (table "paymentservices"). Groups nest: a
// group has at most one parent and any number of child groups and profiles.
// The catalogue changes only by a whole download (OMPaymentServiceRepository).
class OMPaymentService : public OMPaymentNode {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // A group of a download under the parent (none for a root group);
    // ParentServiceId stays -1.
    static std::shared_ptr<OMPaymentService> initWithDataObject(const DOPaymentService& object,
                                                                const std::shared_ptr<OMPaymentService>& parent);

    // The parent group; none for a root group.
    const std::shared_ptr<OMPaymentService>& PaymentService() const { return paymentService_; }
    void setPaymentService(const std::shared_ptr<OMPaymentService>& parent) { paymentService_ = parent; }
    // The parent's id as read from the table (-1 for a root group and for a
    // group of a download); the repository links PaymentService from it.
    int32_t ParentServiceId() const { return parentServiceId_; }
    void setParentServiceId(int32_t id) { parentServiceId_ = id; }

    // Read at each call from the current lists, by this group's Id.
    std::vector<std::shared_ptr<OMPaymentService>> Children() const;
    std::vector<std::shared_ptr<OMPaymentProfile>> PaymentProfiles() const;

    // A group has no text of its own in log lines.
    std::string toString() const override { return ""; }

private:
    // What "parentid" stores: the parent's Id, -1 without a parent.
    int32_t storedParentId() const { return paymentService_ ? paymentService_->Id() : -1; }

    std::shared_ptr<OMPaymentService> paymentService_;
    int32_t parentServiceId_ = -1;
};

using OMPaymentServicePtr = std::shared_ptr<OMPaymentService>;
