#pragma once

// Stand-ins for the screens that watch the transfer limits, the standing
// orders, the incoming events and the currency rates: each reacts to the
// notices the way its screen does, and keeps what it would show.

#include <memory>
#include <string>
#include <vector>

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/ObjectModel/OMCurrencyRateRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/ObjectModel/OMTransferConstraints.h"

namespace kvtest {

// What every stand-in records of the notices it hears.
class StandIn : public DTChangeEventHandler {
public:
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override {
        completed.push_back(args);
        senders.push_back(sender);
        completedHook(args);
    }
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override {
        failed.push_back(args);
        senders.push_back(sender);
        failedHook(args);
    }
    size_t heard() const { return completed.size() + failed.size(); }

    std::vector<DTChangeCompletedEventArgsPtr> completed;
    std::vector<DTChangeExceptionEventArgsPtr> failed;
    std::vector<kv::ObjectPtr> senders;

protected:
    virtual void completedHook(const DTChangeCompletedEventArgsPtr&) {}
    virtual void failedHook(const DTChangeExceptionEventArgsPtr&) {}
};

// A limits page: shows the stored record of its kind on creation, refreshes
// with "update", shows the record of a completion's Tag and the reason of a
// failure that is not ignorable.
class LimitsPage : public StandIn, public std::enable_shared_from_this<LimitsPage> {
public:
    explicit LimitsPage(int32_t kind)
        : kind(kind), shown(OMTransferConstraints::Current()->constraintsForTransferType(kind)) {}
    void refresh() {
        OMTransferConstraints::Current()->changeWithVerb("update", {{"TransferType", kv::Value(kind)}},
                                                         shared_from_this());
    }
    int32_t kind;
    OMTransferTransactionConstraintsPtr shown;
    std::vector<std::string> messages;

protected:
    void completedHook(const DTChangeCompletedEventArgsPtr& args) override {
        shown = args->Tag().objectAs<OMTransferTransactionConstraints>();
    }
    void failedHook(const DTChangeExceptionEventArgsPtr& args) override {
        if (args->Exception() && !args->Exception()->Ignorable()) messages.push_back(args->Exception()->reason());
    }
};

// The standing-order list page: "cancel" only hides the overlay, "filter"
// shows the event's items, anything else the repository's list.
class StandingOrderListPage : public StandIn {
public:
    std::vector<kv::ObjectPtr> shown;
    int overlayHidden = 0;

protected:
    void completedHook(const DTChangeCompletedEventArgsPtr& args) override {
        if (args->Verb() == "cancel") {
            ++overlayHidden;
        } else if (args->Verb() == "filter") {
            shown = args->ChangedItems();
        } else {
            shown.clear();
            for (auto& o : OMStandingOrderRepository::Current()->toArray()) shown.push_back(o);
        }
    }
};

// The incoming-events page: "filter" shows the event's items, anything else
// the repository's list.
class IncomingEventsPage : public StandIn {
public:
    std::vector<kv::ObjectPtr> shown;

protected:
    void completedHook(const DTChangeCompletedEventArgsPtr& args) override {
        if (args->Verb() == "filter") {
            shown = args->ChangedItems();
            return;
        }
        shown.clear();
        for (auto& e : OMIncomingEventRepository::Current()->toArray()) shown.push_back(e);
    }
};

// The standing-order item page: refreshes its order with "detail" and hands
// the order's executions to its executions page.
class StandingOrderItemPage : public StandIn, public std::enable_shared_from_this<StandingOrderItemPage> {
public:
    explicit StandingOrderItemPage(OMStandingOrderPtr order) : order(std::move(order)) {}
    void refresh() { order->changeWithVerb("detail", {}, shared_from_this()); }
    OMStandingOrderPtr order;
    std::vector<OMStandingEventPtr> executions;

protected:
    void completedHook(const DTChangeCompletedEventArgsPtr&) override { executions = order->StandingEvents(); }
};

// The currency-rate page: its refresh asks nothing when no currency is
// preferred; otherwise it takes over the repository's handler list, asks,
// and lists the preferred rates again on either outcome.
class CurrencyRatePage : public StandIn, public std::enable_shared_from_this<CurrencyRatePage> {
public:
    void refresh() {
        if (OMCurrencyRepository::Current()->getPreferredCurrencys().empty()) {
            alerts.push_back("NoPreferredCurrencys");
            return;
        }
        buttonEnabled = false;
        auto rates = OMCurrencyRateRepository::Current();
        rates->removeChangeEventHandlers();
        rates->changeWithVerb("", {}, shared_from_this());
    }
    std::vector<OMCurrencyRatePtr> shown;
    std::vector<std::string> alerts;
    bool buttonEnabled = true;

protected:
    void completedHook(const DTChangeCompletedEventArgsPtr&) override { relist(); }
    void failedHook(const DTChangeExceptionEventArgsPtr&) override { relist(); }

private:
    void relist() {
        shown = OMCurrencyRateRepository::Current()->getPreferredCurrencyRates();
        buttonEnabled = true;
    }
};

}  // namespace kvtest
