#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/Core/ObjectModel/OMStandingFields.h"

class DOAutoTransfer;
class OMStandingEvent;

// One of the customer's standing orders (table "standingorders"), merged by
// Serial. Its own server work: "detail" (its executions, stored as
// OMStandingEvent rows; the first answer with an execution also names its
// target deposit) and "cancel" (asks the server to stop it; nothing stored
// changes until the next list refresh).
class OMStandingOrder : public OMChangable<OMStandingOrder, OMEntity> {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }
    static const OMVerbTable<OMStandingOrder>& Verbs();

    // A new, unstored order from a list answer. A source deposit that is not
    // stored yet is added as the customer's own (ownership 0).
    static std::shared_ptr<OMStandingOrder> initWithDataObject(const DOAutoTransfer& object);
    // Status, note, disable flag and counts of a later answer.
    void updateWithDataObject(const DOAutoTransfer& object);

    // Never filled from the server.
    const std::string& Name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    OMDepositPtr Source() const { return source_; }
    void setSource(const OMDepositPtr& deposit);
    OMDepositPtr Target() const { return target_; }
    void setTarget(const OMDepositPtr& deposit);
    const std::string& Serial() const { return serial_; }
    void setSerial(const std::string& serial) { serial_ = serial; }
    const std::string& Status() const { return status_; }
    void setStatus(const std::string& status) { status_ = status; }
    const std::string& Description() const { return description_; }
    void setDescription(const std::string& description) { description_ = description; }
    // The server's disable flag as it comes: YES for an order it reports disabled.
    bool IsActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // Days: kept with the date-only mark.
    kv::Date CreatedAt() const { return createdAt_; }
    void setCreatedAt(kv::Date date) { createdAt_ = OMStandingFields::markedDay(date); }
    kv::Date StartedAt() const { return startedAt_; }
    void setStartedAt(kv::Date date) { startedAt_ = OMStandingFields::markedDay(date); }
    uint32_t SuccessCount() const { return successCount_; }
    void setSuccessCount(uint32_t n) { successCount_ = n; }
    uint32_t FailureCount() const { return failureCount_; }
    void setFailureCount(uint32_t n) { failureCount_ = n; }
    uint32_t SuspendCount() const { return suspendCount_; }
    void setSuspendCount(uint32_t n) { suspendCount_ = n; }
    uint32_t ImatureCount() const { return imatureCount_; }
    void setImatureCount(uint32_t n) { imatureCount_ = n; }

    // The stored executions of this order, in the event repository's order.
    std::vector<std::shared_ptr<OMStandingEvent>> StandingEvents() const;

    std::string toString() const override { return name_; }

private:
    void afterDetail(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);

    std::string name_;
    OMDepositPtr source_;
    OMDepositPtr target_;
    std::string serial_;
    std::string status_;
    std::string description_;
    bool active_ = false;
    kv::Date createdAt_;
    kv::Date startedAt_;
    uint32_t successCount_ = OMStandingFields::kNoCount;
    uint32_t failureCount_ = OMStandingFields::kNoCount;
    uint32_t suspendCount_ = OMStandingFields::kNoCount;
    uint32_t imatureCount_ = OMStandingFields::kNoCount;
};

using OMStandingOrderPtr = std::shared_ptr<OMStandingOrder>;
