/*
 * Supplies a statement line's detail rows: the change amount without sign and the balance after
 * it, both in the currency of the statement's account. It also retitles the change row by the
 * line's kind.
 */
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderB.h"

#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWInfoViewCell.h"
#include "src/Wapp/WAHelper.h"

namespace {

OMCurrencyPtr currencyOf(const OMStatement& statement) {
    // A statement with no account gives the formatter a null currency.
    return statement.FinancialAccount() ? statement.FinancialAccount()->Currency() : nullptr;
}

}  // namespace

std::string WEItemDposInfoViewValueProviderB::kindText(int32_t kind) {
    // Any nonzero kind counts as obligor; only 0 gives obligee.
    return CELocalizedText::textForKey(kind != 0 ? "Statement.Obligor" : "Statement.Obligee");
}

std::string WEItemDposInfoViewValueProviderB::valueOf(const std::shared_ptr<OMStatement>& statement,
                                                      const VWInfoViewItem& item) {
    if (item.PropertyName() == "ChangeAmount") {
        return WAHelper::decorateAmount(statement->ChangeAmount().abs(), currencyOf(*statement));
    }
    if (item.PropertyName() == "Withdrawable") {
        return WAHelper::decorateAmount(statement->Withdrawable(), currencyOf(*statement));
    }
    return "";
}

void WEItemDposInfoViewValueProviderB::prepareCell(kv::ui::TableViewCell& cell, const VWInfoViewItem& item,
                                                   const std::shared_ptr<OMStatement>& statement) {
    auto* infoCell = dynamic_cast<VWInfoViewCell*>(&cell);
    // Only an info cell that has a title label, on the ChangeAmount row, is retitled; any other
    // cell or row is left untouched.
    if (!infoCell || !infoCell->lblTitle() || item.PropertyName() != "ChangeAmount") return;
    infoCell->lblTitle()->setText(kindText(statement->Kind()));
}
