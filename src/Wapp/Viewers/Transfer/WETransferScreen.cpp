#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"

void WETransferScreen::onFooterItemClicked(unsigned tag) {
    VWPanoViewController::onFooterItemClicked(tag);
    if (auto page = CurrentPage()) page->onFooterItemClicked(tag);
}
