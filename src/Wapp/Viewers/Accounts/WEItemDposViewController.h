#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Wapp/Viewers/Shared/WEItemViewControllerOf.h"

class WEItemDposViewPageA;
class WEItemDposViewPageB;
class WEItemDposViewPageC;
class WEItemDposViewPageD;
class WEItemDposViewPageE;

// One deposit of the customer on up to five pages: A its details, B its
// statement, C outgoing cheques (current deposits only), D incoming cheques,
// E periodic reports. Every page asks the deposit itself for server work.
// The screen opens on page A; B to E are made when first shown, and answer
// none until then.
class WEItemDposViewController : public WEItemViewControllerOf<WEItemDposViewController, OMDeposit> {
public:
    const std::shared_ptr<WEItemDposViewPageA>& ViewPageA() const { return pageA_; }
    const std::shared_ptr<WEItemDposViewPageB>& ViewPageB() const { return pageB_; }
    const std::shared_ptr<WEItemDposViewPageC>& ViewPageC() const { return pageC_; }
    const std::shared_ptr<WEItemDposViewPageD>& ViewPageD() const { return pageD_; }
    const std::shared_ptr<WEItemDposViewPageE>& ViewPageE() const { return pageE_; }
    // Page C is shown only for a current deposit.
    bool showsOutgoingCheques() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Any header button: pop, then tell the opener (no result).
    void onHeaderItemClicked(unsigned tag) override;

private:
    // Lists `page` to be made, with the deposit's stored entities of its
    // kind, when it is first shown.
    template <class Page, class Stored>
    void madeWhenShown(std::shared_ptr<Page> WEItemDposViewController::*page, const char* className, Stored stored);

    std::shared_ptr<WEItemDposViewPageA> pageA_;
    std::shared_ptr<WEItemDposViewPageB> pageB_;
    std::shared_ptr<WEItemDposViewPageC> pageC_;
    std::shared_ptr<WEItemDposViewPageD> pageD_;
    std::shared_ptr<WEItemDposViewPageE> pageE_;
};
