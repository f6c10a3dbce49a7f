#pragma once

#include <memory>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/View.h"

// What the list pages share: the roles a list page's class needs (the
// by-name factories ask for them), and the one long press of the lists.
class VWListClasses {
public:
    static constexpr unsigned kListPageRoles =
        kv::ui::ClassRoleTableDataSource | kv::ui::ClassRoleTableDelegate | kv::ui::ClassRoleGestureRecognizerDelegate;
    static constexpr double kLongPressSeconds = 1.0;

    // A one-second long press on the table that calls the page's method,
    // with the page as the recogniser's delegate.
    template <class Page>
    static void addLongPress(kv::ui::View& table, Page* page, void (Page::*method)(kv::ui::GestureRecognizer&)) {
        auto press = std::make_shared<kv::ui::LongPressGestureRecognizer>();
        press->addTarget([weak = kv::weakSelf(page), method,
                          weakPress = std::weak_ptr<kv::ui::GestureRecognizer>(press)](const kv::ObjectPtr&) {
            auto strong = weak.lock();
            auto recogniser = weakPress.lock();
            if (strong && recogniser) ((*strong).*method)(*recogniser);
        });
        press->setMinimumPressDuration(kLongPressSeconds);
        press->setDelegate(kv::sharedSelf(page));
        table.addGestureRecognizer(press);
    }
};
