/*
 * Fills the card statement list. The page finds its card through its screen and builds rows from
 * the card's stored statements. Each row becomes a cell showing the statement kind and amount, the
 * withdrawable balance, and the commit date, with digits persianized and the currency text
 * appended. The footer shows a load button, and newDetailProvider makes the provider for statement
 * details.
 */
#include "src/Wapp/Viewers/VC/WEItemCardViewPageB.h"

#include "halvik/Core/USString.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWPanoViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/VC/WEItemCardViewController.h"
#include "src/Wapp/Viewers/VC/WEItemDposInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/VC/WERows.h"

// Null when there is no screen or it is not a card screen; storedRows then answers an empty array.
OMCardPtr WEItemCardViewPageB::card() const {
    auto screen = std::dynamic_pointer_cast<WEItemCardViewController>(MyViewController());
    return screen ? screen->Corn() : nullptr;
}

kv::Array WEItemCardViewPageB::storedRows() const {
    auto shown = card();
    return shown ? WERowsOf(shown->Statements()) : kv::Array();
}

std::shared_ptr<VWInfoViewValueProvider> WEItemCardViewPageB::newDetailProvider() const {
    return std::make_shared<WEItemCardInfoViewValueProviderB>();
}

void WEItemCardViewPageB::customize() {
    auto screen = MyViewController();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    // The footer stays disabled while a load is in progress, so a second load cannot start over
    // it.
    enableFooters(!isLoading());
}

std::shared_ptr<kv::ui::TableViewCell> WEItemCardViewPageB::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    // Cells are reused under the "Cell" identifier, and a new one is made only when none is free.
    auto cell = std::dynamic_pointer_cast<VWViewCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-card.png");
    const auto row = static_cast<size_t>(indexPath.row);
    // A row past the data source, or one that does not hold a statement, gets an empty cell.
    auto statement = row < DataSource().size() ? DataSource()[row].objectAs<OMStatement>() : nullptr;
    if (!statement) return cell;
    auto account = statement->FinancialAccount();
    auto currency = account ? account->Currency() : nullptr;
    const std::string currencyText = currency ? currency->asString() : "";
    // The card's list shows plain amounts, the currency right after them.
    cell->lblHeader()->setText(
        WEItemDposInfoViewValueProviderB::kindText(statement->Kind()) +
        USString::persianizeDigitsInString(DecimalExtender::asString(statement->ChangeAmount().abs())) + currencyText);
    // Unlike the change amount, which is shown as its absolute value, the withdrawable amount
    // keeps its sign.
    cell->lblParamA()->setText(
        CELocalizedText::textForKey("Adapter.Statement.A") +
        USString::persianizeDigitsInString(DecimalExtender::asString(statement->Withdrawable())) + currencyText);
    cell->lblParamB()->setText(USString::persianizeDigitsInString(DateExtender::asString(statement->CommittedAt())));
    // The statement id rides on the cell's tag, so it can be looked up from the cell later.
    cell->setTag(statement->Id());
    return cell;
}
