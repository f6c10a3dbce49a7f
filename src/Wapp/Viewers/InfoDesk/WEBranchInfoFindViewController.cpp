#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindViewController.h"

#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindView.h"

namespace {
std::shared_ptr<WEBranchInfoFindView> pageOf(const VWFormViewController& screen) {
    return std::dynamic_pointer_cast<WEBranchInfoFindView>(screen.ViewPage());
}
}  // namespace

std::string WEBranchInfoFindViewController::Keyword() const {
    auto page = pageOf(*this);
    return page && page->txtKeyword ? page->txtKeyword->Value().value_or("") : std::string();
}

void WEBranchInfoFindViewController::setKeyword(const std::string& keyword) {
    if (auto page = pageOf(*this); page && page->txtKeyword) page->txtKeyword->TextCoeur()->setText(keyword);
}

bool WEBranchInfoFindViewController::LocalSearchOnly() const {
    auto page = pageOf(*this);
    return page && page->cbxDomain && page->cbxDomain->Checked();
}
