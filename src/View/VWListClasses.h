#pragma once

#include <memory>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/View.h"

// What the information and list pages share: their classes in the class
// registry (for their layouts and the by-name factories; the factories
// register them on first use), the roles a list page needs, and the one
// long press of the lists.
class VWListClasses {
public:
    static constexpr unsigned kListPageRoles =
        kv::ui::ClassRoleTableDataSource | kv::ui::ClassRoleTableDelegate | kv::ui::ClassRoleGestureRecognizerDelegate;
    static constexpr double kLongPressSeconds = 1.0;

    static void registerAll();

    // A one-second long press on the table that calls the page's method,
    // with the page as the recogniser's delegate.
    template <class Page>
    static void addLongPress(kv::ui::View& table, Page* page, void (Page::*method)(const kv::ObjectPtr&)) {
        auto press =
            std::make_shared<kv::ui::LongPressGestureRecognizer>(kv::ui::Connectable::bindAction(page, method));
        press->setMinimumPressDuration(kLongPressSeconds);
        press->setDelegate(std::dynamic_pointer_cast<kv::ui::GestureRecognizerDelegate>(page->self()));
        table.addGestureRecognizer(press);
    }
};
