/*
 * Implements the plan lists for both repositories. A WEPlanKind per repository supplies the page
 * class, texts, icon and row file, and the shared template code builds rows, opens a plan's
 * details and refreshes. A refresh disables the footer button and asks the repository for a
 * change. Completion replaces the list and re-enables the button, and failures go to showFailure.
 */
#include "src/Wapp/Viewers/InfoDesk/WEPlanListViewControllers.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWInfoViewItem.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"

template <>
const WEPlanKind& WEPlanViewList<OMInterestPlanRepository>::Kind() {
    // Interest plans take label A from the plan's currency and show their details through the rate
    // value provider; the fields follow WEPlanKind's order.
    static const WEPlanKind kind{
        "WEInterestPlanViewList", "HT.InterestPlan.List", "ico-interest.png",           "Adapter.InterestPlan.A",
        "Adapter.InterestPlan.B", "InterestPlan",         "ViewName.InterestPlan.Item", true};
    return kind;
}

template <>
const WEPlanKind& WEPlanViewList<OMLoanPlanRepository>::Kind() {
    // Loan plans show the plan's code in label A and plain details.
    static const WEPlanKind kind{
        "WELoanPlanViewList", "HT.LoanPlan.List", "ico-loanplan.png",       "Adapter.LoanPlan.A",
        "Adapter.LoanPlan.B", "LoanPlan",         "ViewName.LoanPlan.Item", false};
    return kind;
}

std::string WEInterestPlanViewPageValueProvider::valueOf(const std::shared_ptr<OMPlan>& plan,
                                                         const VWInfoViewItem& item) {
    if (item.PropertyName() != "Rate") return "";
    // A stored rate prints as its decimal string with Persian digits, then a space and the
    // localized percentage text.
    if (DecimalExtender::isNull(plan->Rate())) return CELocalizedText::textForKey("NullValueRequiresUpdate");
    return USString::persianizeDecimalInString(DecimalExtender::asString(plan->Rate())) + " " +
           CELocalizedText::textForKey("Percentage");
}

template <class Repository>
void WEPlanViewList<Repository>::onViewWillAppear(bool animated) {
    WEDeletableListPageOf<WEPlanOf<Repository>>::onViewWillAppear(animated);
    this->setViewName(CELocalizedText::textForKey(Kind().titleKey));
}

template <class Repository>
void WEPlanViewList<Repository>::customize() {
    // Only footer item A is shown, with the load icon; the controller treats any footer tap as a
    // refresh.
    if (auto screen = this->screen()) VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
}

template <class Repository>
std::shared_ptr<kv::ui::TableViewCell> WEPlanViewList<Repository>::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& path) {
    const auto& kind = Kind();
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    if (!cell) cell = VWViewCell::newInstanceWithIconName(kind.icon);
    auto plan = this->entityAt(path);
    if (!plan) return cell;
    cell->lblHeader()->setText(plan->Name());
    // Label A: for an interest plan, the currency's string, or empty when the plan has no
    // currency; for a loan plan, the code with Persian digits.
    const std::string a = kind.interest ? (plan->Currency() ? plan->Currency()->asString() : std::string())
                                        : USString::persianizeDigitsInString(plan->Code());
    cell->lblParamA()->setText(CELocalizedText::textForKey(kind.labelAKey) + a);
    cell->lblParamB()->setText(USString::persianizeDecimalInString(DecimalExtender::asString(plan->Rate())) +
                               CELocalizedText::textForKey(kind.labelBKey));
    cell->setTag(plan->Id());
    return cell;
}

template <class Repository>
void WEPlanViewList<Repository>::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& path) {
    const auto& kind = Kind();
    auto plan = this->entityAt(path);
    auto screen = this->screen();
    auto nav = screen ? screen->navigationController() : nullptr;
    // Nothing opens without a plan at that row or a navigation controller.
    if (!plan || !nav) return;
    const std::string title = CELocalizedText::textForKey(kind.itemTitleKey);
    nav->pushViewController(
        kind.interest ? VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
                            plan, kind.rowFile, title, std::make_shared<WEInterestPlanViewPageValueProvider>())
                      : VWItemViewController::initWithCornAndFileAndViewName(plan, kind.rowFile, title),
        true);
}

template <class Repository>
void WEPlanListViewController<Repository>::viewDidLoad() {
    WEListScreen::viewDidLoad();
    // The page is made from the kind's registered class name and starts with the plans already
    // stored.
    list_ = takePage<WEPlanViewList<Repository>>(WEPlanViewList<Repository>::Kind().pageClass,
                                                 Repository::Current()->toTypedArray());
}

template <class Repository>
void WEPlanListViewController<Repository>::onFooterItemClicked(unsigned) {
    // Disabled until the change completes, which blocks a second refresh in the meantime.
    MyFooterItemA()->setEnabled(false);
    auto repository = Repository::Current();
    // The repository is reached through Current() by every screen, so its handlers are removed
    // before this controller registers as the handler of the change.
    repository->removeChangeEventHandlers();
    repository->changeWithVerb(OMVerbs::Any, {}, kv::sharedSelf(this));
    if (ViewPage()) ViewPage()->setStateOnLoadingWithMessage();
}

template <class Repository>
void WEPlanListViewController<Repository>::onChangeCompleted(const kv::ObjectPtr&,
                                                             const DTChangeCompletedEventArgsPtr&) {
    if (list_) list_->setStateOnSuccessWithEntities(Repository::Current()->toTypedArray());
    MyFooterItemA()->setEnabled(true);
}

template <class Repository>
void WEPlanListViewController<Repository>::onChangeException(const kv::ObjectPtr&,
                                                             const DTChangeExceptionEventArgsPtr& args) {
    showFailure(args, Repository::Current()->count() != 0);
}

// Explicit instantiations: the template members are defined only in this file, so other files can
// use the two twins only through these.
template class WEPlanViewList<OMInterestPlanRepository>;
template class WEPlanViewList<OMLoanPlanRepository>;
template class WEPlanListViewController<OMInterestPlanRepository>;
template class WEPlanListViewController<OMLoanPlanRepository>;

// Registered under the names the kinds give as page classes.
KV_UI_REGISTER_CLASS(WEInterestPlanViewList);
KV_UI_REGISTER_CLASS(WELoanPlanViewList);
