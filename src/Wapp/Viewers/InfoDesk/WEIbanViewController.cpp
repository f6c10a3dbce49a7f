#include "src/Wapp/Viewers/InfoDesk/WEIbanViewController.h"

#include "src/Wapp/Viewers/InfoDesk/WEIbanView.h"

namespace {
std::shared_ptr<WEIbanView> pageOf(const VWFormViewController& screen) {
    return std::dynamic_pointer_cast<WEIbanView>(screen.ViewPage());
}
}  // namespace

std::string WEIbanViewController::dposNumber() const {
    auto page = pageOf(*this);
    return page && page->txtDposNumber ? page->txtDposNumber->Value().value_or("") : std::string();
}

void WEIbanViewController::setDposNumber(const std::string& number) {
    if (auto page = pageOf(*this); page && page->txtDposNumber) page->txtDposNumber->TextCoeur()->setText(number);
}
