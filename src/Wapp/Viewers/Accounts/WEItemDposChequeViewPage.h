#pragma once

#include <vector>

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/ObjectModel/OMCheque.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/View/VWInfoViewValueProvider.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEListPageOf.h"

class WEItemDposViewController;

// What the deposit's two cheque pages share: refresh from the server, the
// answer's cheques as the list, a cheque's detail screen. The pages differ
// in their title, verb, icon and the deposit's stored list they look at.
class WEItemDposChequeViewPage : public VWListViewOf<WEItemDposViewController, WEListPageOf<OMCheque>>,
                                 public DTChangeEventHandler {
public:
    void onViewWillAppear(bool animated) override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

    // Statuses whose cheques show no amount in the list.
    static bool hidesAmount(const std::string& status);

protected:
    virtual const char* titleKey() const = 0;
    virtual const char* verb() const = 0;
    virtual const char* iconName() const = 0;
    virtual std::vector<std::shared_ptr<OMCheque>> storedCheques(const OMDeposit& deposit) const = 0;
    virtual std::shared_ptr<VWInfoViewValueProvider> newValueProvider() const = 0;

private:
    OMDepositPtr deposit() const;
    void enableRefresh(bool enabled);

    std::shared_ptr<VWInfoViewValueProvider> detailProvider_;
};

// Page C: the cheques the customer wrote (current deposits only).
class WEItemDposViewPageC : public WEItemDposChequeViewPage {
protected:
    const char* titleKey() const override { return "HT.ItemDpos.C"; }
    const char* verb() const override { return OMVerbs::ChequesOutgoing; }
    const char* iconName() const override { return "ico-cheque-o.png"; }
    std::vector<std::shared_ptr<OMCheque>> storedCheques(const OMDeposit& deposit) const override {
        return deposit.OutgoingCheques();
    }
    std::shared_ptr<VWInfoViewValueProvider> newValueProvider() const override;
};

// Page D: the cheques paid into the deposit.
class WEItemDposViewPageD : public WEItemDposChequeViewPage {
protected:
    const char* titleKey() const override { return "HT.ItemDpos.D"; }
    const char* verb() const override { return OMVerbs::ChequesIncoming; }
    const char* iconName() const override { return "ico-cheque-i.png"; }
    std::vector<std::shared_ptr<OMCheque>> storedCheques(const OMDeposit& deposit) const override {
        return deposit.IncomingCheques();
    }
    std::shared_ptr<VWInfoViewValueProvider> newValueProvider() const override;
};
