/*
 * Loads and wires the section header of the transaction lists. loadFrom goes through loadLayout,
 * which logs the loader's error when object 0 is not a grouper but still returns the result, so
 * the caller simply gets null. The button's action flips the icon between two images, using the
 * image view's tag as the open flag.
 */
#include "src/Wapp/Viewers/Shared/WETransactionsGrouper.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"

kv::ui::LayoutResult WETransactionsGrouper::loadLayout(const std::string& layoutName) {
    auto loaded = kv::ui::LayoutLoader::loadNamed(layoutName);
    if (!loaded.objectAt<WETransactionsGrouper>(0)) {
        kv::logError("section header layout " + layoutName + ": " + loaded.error);
    }
    return loaded;
}

void WETransactionsGrouper::btnButton_Clicked(const kv::ObjectPtr&) {
    // A nonzero tag means open. A tap with tag 1 shows the closed icon and sets the tag to 0, and
    // the next tap shows the open icon and sets it back to 1.
    const bool open = imgIcon->tag() != 0;
    imgIcon->setImage(kv::ui::Image::named(open ? "ico-grouper-c.png" : "ico-grouper-o.png"));
    imgIcon->setTag(open ? 0 : 1);
}

const kv::ui::Connections& WETransactionsGrouper::connections() const {
    using Page = WETransactionsGrouper;
    static const kv::ui::Connections table(kv::ui::View::connections(),
                                           {
                                               kv::ui::outlet("TypeName", &WETransactionsGrouper::TypeName),
                                               kv::ui::outlet("btnButton", &WETransactionsGrouper::btnButton),
                                               kv::ui::outlet("imgIcon", &WETransactionsGrouper::imgIcon),
                                               kv::ui::action("btnButton_Clicked:", &Page::btnButton_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WETransactionsGrouper);
