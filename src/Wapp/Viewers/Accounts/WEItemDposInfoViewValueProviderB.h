#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// One statement line: its change (without sign; the row's title says which
// way the money went) and the balance after it, in the account's currency.
class WEItemDposInfoViewValueProviderB : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
    void prepareCellView(kv::ui::TableViewCell& cell, const VWInfoViewItem& item, const OMEntityPtr& corn) override;

    // "Statement.Obligor" for a withdrawal, "Statement.Obligee" otherwise.
    static std::string kindText(int32_t kind);
};

class WEItemCardInfoViewValueProviderB : public WEItemDposInfoViewValueProviderB {};
