#include "src/Wapp/Viewers/Shared/WETransactionsGrouper.h"

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"

std::shared_ptr<WETransactionsGrouper> WETransactionsGrouper::load(const std::string& layoutName) {
    auto loaded = kv::ui::LayoutLoader::loadNamed(layoutName);
    auto grouper = loaded.objectAt<WETransactionsGrouper>(0);
    if (!grouper) {
        kv::logError("section header layout " + layoutName + ": " + loaded.error);
        return nullptr;
    }
    grouper->btnButton->addTarget(grouper.get(), &WETransactionsGrouper::btnButton_Clicked,
                                  kv::ui::ControlEventTouchUpInside);
    const bool english = Extender::preferedLanguage() == 0;
    grouper->TypeName->setTextAlignment(english ? kv::ui::TextAlignment::Left : kv::ui::TextAlignment::Right);
    if (!english) {
        const double width = grouper->frame().size.width;
        for (auto& view : {std::static_pointer_cast<kv::ui::View>(grouper->imgIcon),
                           std::static_pointer_cast<kv::ui::View>(grouper->TypeName)}) {
            auto f = view->frame();
            f.origin.x = width - f.origin.x - f.size.width;
            view->setFrame(f);
        }
    }
    return grouper;
}

void WETransactionsGrouper::btnButton_Clicked(const kv::ObjectPtr&) {
    const bool open = imgIcon->tag() != 0;
    imgIcon->setImage(kv::ui::Image::named(open ? "ico-grouper-c.png" : "ico-grouper-o.png"));
    imgIcon->setTag(open ? 0 : 1);
}

const kv::ui::Connections& WETransactionsGrouper::connections() const {
    static const kv::ui::Connections table(kv::ui::View::connections(),
                                           {
                                               kv::ui::outlet("TypeName", &WETransactionsGrouper::TypeName),
                                               kv::ui::outlet("btnButton", &WETransactionsGrouper::btnButton),
                                               kv::ui::outlet("imgIcon", &WETransactionsGrouper::imgIcon),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WETransactionsGrouper);
