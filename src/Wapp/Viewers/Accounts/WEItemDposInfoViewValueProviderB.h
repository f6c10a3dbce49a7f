#pragma once

#include "src/Core/ObjectModel/OMStatement.h"
#include "src/View/VWInfoViewValueProvider.h"

// One statement line: its change (without sign; the row's title says which
// way the money went) and the balance after it, in the account's currency.
class WEItemDposInfoViewValueProviderB : public VWInfoViewValueProviderOf<OMStatement> {
public:
    std::string valueOf(const std::shared_ptr<OMStatement>& statement, const VWInfoViewItem& item) override;
    void prepareCell(kv::ui::TableViewCell& cell, const VWInfoViewItem& item,
                     const std::shared_ptr<OMStatement>& statement) override;

    // "Statement.Obligor" for a withdrawal, "Statement.Obligee" otherwise.
    static std::string kindText(int32_t kind);
};

class WEItemCardInfoViewValueProviderB : public WEItemDposInfoViewValueProviderB {};
