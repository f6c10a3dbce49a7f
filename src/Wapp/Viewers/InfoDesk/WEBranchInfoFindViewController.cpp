/*
 * Reads and writes the finder form's fields through its page, giving an empty string or false when
 * the page or field is absent, so the list can call these once the finder has closed.
 */
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindViewController.h"

#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindView.h"

std::string WEBranchInfoFindViewController::Keyword() const {
    auto page = this->page();
    return page && page->txtKeyword ? page->txtKeyword->Value().value_or("") : std::string();
}

void WEBranchInfoFindViewController::setKeyword(const std::string& keyword) {
    // With no page or field the keyword is dropped without notice.
    if (auto page = this->page(); page && page->txtKeyword) page->txtKeyword->TextCoeur()->setText(keyword);
}

bool WEBranchInfoFindViewController::LocalSearchOnly() const {
    auto page = this->page();
    return page && page->cbxDomain && page->cbxDomain->Checked();
}
