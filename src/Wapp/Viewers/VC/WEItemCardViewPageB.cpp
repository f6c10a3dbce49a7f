#include "src/Wapp/Viewers/VC/WEItemCardViewPageB.h"

#include "halvik/Core/USString.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/VC/WEChangeFailure.h"
#include "src/Wapp/Viewers/VC/WEItemCardViewController.h"
#include "src/Wapp/Viewers/VC/WEItemDposInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/VC/WERows.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAWapp.h"

OMCardPtr WEItemCardViewPageB::card() const {
    auto screen = std::dynamic_pointer_cast<WEItemCardViewController>(MyViewController());
    return screen ? screen->Corn() : nullptr;
}

void WEItemCardViewPageB::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("HT.ItemCard.B"));
}

void WEItemCardViewPageB::enableRefresh(bool enabled) {
    auto screen = MyViewController();
    if (screen && screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(enabled);
}

void WEItemCardViewPageB::customize() {
    auto screen = MyViewController();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    enableRefresh(!isLoading());
}

void WEItemCardViewPageB::onFooterItemClicked(unsigned tag) {
    auto shown = card();
    if (tag != VWBaseViewController::kFooterItemRefresh || !shown) return;
    shown->changeWithVerb("statement", {}, std::dynamic_pointer_cast<DTChangeEventHandler>(self()));
    setStateOnLoadingWithMessage();
    enableRefresh(false);
}

void WEItemCardViewPageB::onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) {
    (void)sender;
    auto shown = card();
    if (!shown || !args) return;
    shown->excludeChangeEventHandler(std::dynamic_pointer_cast<DTChangeEventHandler>(self()));
    if (args->Verb() != "statement") return;
    setStateOnSuccessWithMessage("", WERowsOf(shown->Statements()));
    enableRefresh(true);
}

void WEItemCardViewPageB::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    (void)sender;
    auto shown = card();
    if (!shown || !args) return;
    shown->excludeChangeEventHandler(std::dynamic_pointer_cast<DTChangeEventHandler>(self()));
    if (args->Verb() != "statement") return;
    setStateOnFailureWithMessage("", shown->Statements().empty());
    enableRefresh(true);
    WEShowChangeFailure(WAErrorContextCommon, args);
}

std::shared_ptr<kv::ui::TableViewCell> WEItemCardViewPageB::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<VWViewCell>(tableView.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-card.png");
    const auto row = static_cast<size_t>(indexPath.row);
    auto statement = row < DataSource().size() ? DataSource()[row].objectAs<OMStatement>() : nullptr;
    if (!statement) return cell;
    auto account = statement->FinancialAccount();
    auto currency = account ? account->Currency() : nullptr;
    const std::string currencyText = currency ? currency->asString() : "";
    // The card's list shows plain amounts, the currency right after them.
    cell->lblHeader()->setText(
        WEItemDposInfoViewValueProviderB::kindText(statement->Kind()) +
        USString::persianizeDigitsInString(DecimalExtender::asString(statement->ChangeAmount().abs())) + currencyText);
    cell->lblParamA()->setText(
        CELocalizedText::textForKey("Adapter.Statement.A") +
        USString::persianizeDigitsInString(DecimalExtender::asString(statement->Withdrawable())) + currencyText);
    cell->lblParamB()->setText(USString::persianizeDigitsInString(DateExtender::asString(statement->CommittedAt())));
    cell->setTag(statement->Id());
    return cell;
}

void WEItemCardViewPageB::tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView,
                                                           const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.cellForRowAtIndexPath(indexPath);
    auto statement = cell ? OMStatementRepository::Current()->getById(static_cast<int32_t>(cell->tag())) : nullptr;
    if (!statement) return;
    detailProvider_ = std::make_shared<WEItemCardInfoViewValueProviderB>();
    auto detail = VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
        statement, "CardStatement", CELocalizedText::textForKey("ViewName.Statement.Item"), detailProvider_);
    if (auto navigation = WAWapp::Current()->NavigationController()) navigation->pushViewController(detail, true);
}
