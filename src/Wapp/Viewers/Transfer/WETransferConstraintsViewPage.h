#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Transfer/WETransferValueProvider.h"

class WETransferScreen;

// A limit page of a deposit-transfer screen: the stored limits of one kind
// (smallest and largest amount of one transfer, what is left today and this
// month), fetched afresh by the footer's refresh button. Each screen's page
// class names its kind and title.
class WETransferConstraintsViewPage : public VWInfoViewOf<WETransferScreen>, public DTChangeEventHandler {
public:
    WETransferConstraintsViewPage(int32_t transferType, const char* titleKey)
        : transferType_(transferType), titleKey_(titleKey) {}

    int32_t TransferType() const { return transferType_; }

    // Shows the stored record of the kind (or the no-value one).
    void ctor();
    void onViewDidAppear(bool animated) override;
    void customize() override;
    // Any footer tap refreshes: the refresh button is the only one shown.
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

private:
    void endWaiting();

    int32_t transferType_;
    const char* titleKey_;
    // The page's own provider; the information view holds it weakly.
    std::shared_ptr<WETransferValueProvider> provider_;
};

// Limits of transfers to the customer's own deposits (kind 1, "NTI").
class WETransferNFTViewPageB : public WETransferConstraintsViewPage {
public:
    WETransferNFTViewPageB() : WETransferConstraintsViewPage(1, "HT.TransferConstraints.NTI") {}
};

// Limits of transfers to other deposits (kind 2, "NTO").
class WETransferNFTViewPageC : public WETransferConstraintsViewPage {
public:
    WETransferNFTViewPageC() : WETransferConstraintsViewPage(2, "HT.TransferConstraints.NTO") {}
};

// Limits of ACH transfers (kind 3, "ACH").
class WETransferACHViewPageB : public WETransferConstraintsViewPage {
public:
    WETransferACHViewPageB() : WETransferConstraintsViewPage(3, "HT.TransferConstraints.ACH") {}
};

// Limits of RTGS transfers (kind 4, "RTG").
class WETransferRTGViewPageB : public WETransferConstraintsViewPage {
public:
    WETransferRTGViewPageB() : WETransferConstraintsViewPage(4, "HT.TransferConstraints.RTG") {}
};

// Limits of standing orders to the customer's own deposits (kind 5, "SOI").
class WETransferSOTViewPageB : public WETransferConstraintsViewPage {
public:
    WETransferSOTViewPageB() : WETransferConstraintsViewPage(5, "HT.TransferConstraints.SOI") {}
};

// Limits of standing orders to other deposits (kind 6, "SOO").
class WETransferSOTViewPageC : public WETransferConstraintsViewPage {
public:
    WETransferSOTViewPageC() : WETransferConstraintsViewPage(6, "HT.TransferConstraints.SOO") {}
};
