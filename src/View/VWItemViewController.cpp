/*
 * Builds the item screen either from an entity, a row file and an optional provider, or from ready
 * rows. On load it makes its one page by class name and sets the header title. The page copies
 * these fields from the screen at each appearance, so they must be set before it shows.
 */
#include "src/View/VWItemViewController.h"

#include "platform/ui/NavigationController.h"

std::shared_ptr<VWItemViewController> VWItemViewController::initWithCornAndFileAndViewName(
    const OMEntityPtr& corn, const std::string& file, const std::string& viewName) {
    // The same screen, with no value provider.
    return initWithCornAndFileAndViewNameAndValueProvider(corn, file, viewName, nullptr);
}

std::shared_ptr<VWItemViewController> VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
    const OMEntityPtr& corn, const std::string& file, const std::string& viewName,
    const std::shared_ptr<VWInfoViewValueProvider>& provider) {
    auto screen = std::make_shared<VWItemViewController>();
    screen->corn_ = corn;
    screen->file_ = file;
    screen->viewName_ = viewName;
    screen->valueProvider_ = provider;
    return screen;
}

std::shared_ptr<VWItemViewController> VWItemViewController::initWithDataSource(const kv::Value& rows,
                                                                               const std::string& viewName) {
    auto screen = std::make_shared<VWItemViewController>();
    // Makes viewDidLoad hand these rows to the page factory instead of leaving the page to read a
    // file. The entity, file and provider stay empty.
    screen->isRawDataSource_ = true;
    screen->dataSource_ = rows;
    screen->viewName_ = viewName;
    return screen;
}

void VWItemViewController::viewDidLoad() {
    VWPanoViewController::viewDidLoad();
    // The page is made by class name. When the result is not a VWItemViewPage, no page is added,
    // though the title is still set.
    auto page = isRawDataSource_ ? VWInfoView::newInstanceFromClassNameAndDataSource("VWItemViewPage", dataSource_)
                                 : VWInfoView::newInstanceFromClassName("VWItemViewPage");
    viewPage_ = std::dynamic_pointer_cast<VWItemViewPage>(page);
    if (viewPage_) addViewPages({viewPage_});
    if (MyHeaderText()) MyHeaderText()->setText(viewName_);
}

void VWItemViewController::onHeaderItemClicked(unsigned tag) {
    VWPanoViewController::onHeaderItemClicked(tag);
    // For every tag, after the base handling, the screen pops itself with animation when it has a
    // navigation controller.
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
