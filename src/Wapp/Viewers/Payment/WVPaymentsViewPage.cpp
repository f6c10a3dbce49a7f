#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"

#include "platform/foundation/Log.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"

namespace {

template <class T>
std::vector<OMEntityPtr> entities(const std::vector<std::shared_ptr<T>>& items) {
    return {items.begin(), items.end()};
}

}  // namespace

std::shared_ptr<WVPaymentsViewController> WVPaymentsViewPage::Screen() const {
    return std::dynamic_pointer_cast<WVPaymentsViewController>(MyViewController());
}

void WVPaymentsViewPage::ctor() {
    VWFormView::ctor();
    TableView->setBackgroundColor(kv::ui::Color::clear());
    showRoot();
}

void WVPaymentsViewPage::showRoot() {
    populatePaymentServices(OMPaymentServiceRepository::Current()->RootServices(), nullptr);
}

kv::ObjectPtr WVPaymentsViewPage::loadCell(int kind) const {
    auto loaded = kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve("WVPaymentsViewPage"));
    auto cell = loaded.objectAt(static_cast<size_t>(kind));
    if (!cell) kv::logError("service payment layout, row kind " + std::to_string(kind) + ": " + loaded.error);
    return cell;
}

void WVPaymentsViewPage::show(const std::shared_ptr<WVBaseAdapter>& adapter) {
    adapter->setViewPage(std::static_pointer_cast<WVPaymentsViewPage>(self()));
    adapter_ = adapter;
    TableView->setDataSource(adapter);
    TableView->setDelegate(adapter);
    TableView->reloadData();
}

void WVPaymentsViewPage::populatePaymentServices(const std::vector<OMPaymentServicePtr>& groups, const OMEntityPtr&) {
    show(std::make_shared<WVPaymentServiceAdapter>(entities(groups)));
}

void WVPaymentsViewPage::populatePaymentProfiles(const std::vector<OMPaymentProfilePtr>& profiles, const OMEntityPtr&) {
    show(std::make_shared<WVPaymentProfileAdapter>(entities(profiles)));
}

void WVPaymentsViewPage::populatePaymentElements(const std::vector<OMPaymentElementPtr>& elements,
                                                 const OMPaymentProfilePtr& profile) {
    if (auto screen = Screen()) screen->clearValidators();
    auto adapter = std::make_shared<WVPaymentElementAdapter>(entities(elements), profile);
    adapter->setViewPage(std::static_pointer_cast<WVPaymentsViewPage>(self()));
    adapter->buildRows(std::static_pointer_cast<WVPaymentsViewPage>(self()));
    show(adapter);
}

void WVPaymentsViewPage::onSelectPaymentService(const OMPaymentServicePtr& group) {
    auto screen = Screen();
    if (screen) {
        screen->MyFooterItemA()->setHidden(true);
        screen->MyHeaderText()->setText(WVTitleAdapter::nameOf(group));
    }
    auto children = group->Children();
    if (!children.empty()) populatePaymentServices(children, group);
    else populatePaymentProfiles(group->PaymentProfiles(), group);
}

void WVPaymentsViewPage::onSelectPaymentProfile(const OMPaymentProfilePtr& profile) {
    if (auto screen = Screen()) screen->MyHeaderText()->setText(WVTitleAdapter::nameOf(profile));
    populatePaymentElements(profile->PaymentElements(), profile);
}

bool WVPaymentsViewPage::setOutlet(const std::string& name, const kv::ObjectPtr& o) {
    if (name == "TableView") return assignOutlet(TableView, o);
    return VWFormView::setOutlet(name, o);
}
