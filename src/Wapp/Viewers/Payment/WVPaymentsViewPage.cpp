/*
 * A single table page whose content changes by handing show() a new adapter for each catalogue
 * level. The adapters call onSelectPaymentService and onSelectPaymentProfile, which set the
 * screen's header and fill the next level, down to a profile's form. show() always resets
 * elementForm_, and only populatePaymentElements sets it again afterwards. Cells come from the
 * page's layout, which is loaded fresh for each request.
 */
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"

void WVPaymentsViewPage::ctor() {
    VWFormView::ctor();
    TableView->setBackgroundColor(kv::ui::Color::clear());
    // The page starts on the catalogue's root services.
    showRoot();
}

void WVPaymentsViewPage::showRoot() {
    // Root services have no parent group.
    populatePaymentServices(OMPaymentServiceRepository::Current()->RootServices(), nullptr);
}

kv::ui::LayoutResult WVPaymentsViewPage::loadCells() {
    return kv::ui::LayoutLoader::loadNamed(VWLayoutName::resolve("WVPaymentsViewPage"));
}

void WVPaymentsViewPage::logMissingCell(int kind, const std::string& error) {
    kv::logError("service payment layout, row kind " + std::to_string(kind) + ": " + error);
}

void WVPaymentsViewPage::show(const std::shared_ptr<WVBaseAdapter>& adapter) {
    adapter->setViewPage(sharedSelf(this));
    adapter_ = adapter;
    // Resetting here means ElementForm is empty on service and profile lists;
    // populatePaymentElements sets it again after show returns.
    elementForm_.reset();
    TableView->setDataSource(adapter);
    TableView->setDelegate(adapter);
    TableView->reloadData();
}

void WVPaymentsViewPage::populatePaymentServices(const std::vector<OMPaymentServicePtr>& groups,
                                                 const OMPaymentServicePtr& parent) {
    show(std::make_shared<WVPaymentServiceAdapter>(groups, parent));
}

void WVPaymentsViewPage::populatePaymentProfiles(const std::vector<OMPaymentProfilePtr>& profiles,
                                                 const OMPaymentServicePtr& parent) {
    show(std::make_shared<WVPaymentProfileAdapter>(profiles, parent));
}

void WVPaymentsViewPage::populatePaymentElements(const std::vector<OMPaymentElementPtr>& elements,
                                                 const OMPaymentProfilePtr& profile) {
    // The screen's validators are all excluded first, so the validators of an earlier form are no
    // longer checked by payFor.
    if (auto screen = this->screen()) screen->clearValidators();
    auto adapter = std::make_shared<WVPaymentElementAdapter>(elements, profile);
    adapter->setViewPage(sharedSelf(this));
    // The rows are built with the page attached, because they need it for cells, before show
    // reloads the table.
    adapter->buildRows(sharedSelf(this));
    show(adapter);
    elementForm_ = adapter;
}

void WVPaymentsViewPage::onSelectPaymentService(const OMPaymentServicePtr& group) {
    auto screen = this->screen();
    if (screen) {
        // The refresh button is hidden on any level below the root.
        screen->MyFooterItemA()->setHidden(true);
        screen->MyHeaderText()->setText(WVTitleAdapter::nameOf(group));
    }
    auto children = group->Children();
    // A group with child services shows them; otherwise it shows its profiles, and that list may
    // be empty.
    if (!children.empty()) populatePaymentServices(children, group);
    else populatePaymentProfiles(group->PaymentProfiles(), group);
}

void WVPaymentsViewPage::onSelectPaymentProfile(const OMPaymentProfilePtr& profile) {
    if (auto screen = this->screen()) screen->MyHeaderText()->setText(WVTitleAdapter::nameOf(profile));
    populatePaymentElements(profile->PaymentElements(), profile);
}

const kv::ui::Connections& WVPaymentsViewPage::connections() const {
    // The static table joins the base view's connections with the TableView outlet and is built
    // once.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {kv::ui::outlet("TableView", &WVPaymentsViewPage::TableView)});
    return table;
}

KV_UI_REGISTER_CLASS(WVPaymentsViewPage);
