/*
 * Reads and writes the deposit number through the page's text field, and tolerates a missing page
 * or field.
 */
#include "src/Wapp/Viewers/InfoDesk/WEIbanViewController.h"

#include "src/Wapp/Viewers/InfoDesk/WEIbanView.h"

std::string WEIbanViewController::dposNumber() const {
    auto page = this->page();
    // Empty when the page, the field or its value is missing.
    return page && page->txtDposNumber ? page->txtDposNumber->Value().value_or("") : std::string();
}

void WEIbanViewController::setDposNumber(const std::string& number) {
    if (auto page = this->page(); page && page->txtDposNumber) page->txtDposNumber->TextCoeur()->setText(number);
}
