/*
 * Runs a menu page from its entry table. outletsOf gives each row an outlet that stores the
 * layout's button at the row's index. ctor then sets those buttons' captions and icons and hides
 * the switched-off ones. Every button has the single action btnEntry_Clicked, which finds its row
 * by the sender's identity and goes through tapped. tapped checks the row's allowed test before
 * calling open. Each loop stops at the shorter of the table and the button list, so a table with
 * more rows than the layout gave buttons for is walked only as far as the buttons go.
 */
#include "src/Wapp/Viewers/Shared/WEMenuPage.h"

#include "platform/foundation/Log.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"

std::shared_ptr<GTButton> WEMenuPage::button(std::string_view outlet) const {
    for (size_t i = 0; i < rowCount() && i < buttons_.size(); ++i) {
        if (outlet == rowAt(i).outlet) return buttons_[i];
    }
    return nullptr;
}

void WEMenuPage::ctor() {
    VWFormView::ctor();
    for (size_t i = 0; i < rowCount() && i < buttons_.size(); ++i) {
        const auto& button = buttons_[i];
        if (!button) continue;
        const Row row = rowAt(i);
        button->setText(CELocalizedText::textForKey(row.caption));
        button->setIcon(row.icon);
        if (!button->hasActionsForEvents(kv::ui::ControlEventTouchUpInside))
            kv::logError(std::string("menu entry ") + row.outlet + " has no action line in its layout");
        if (row.shownBy) button->setHidden(!CERegistry::Current()->isSwitchOn(row.shownBy, false));
    }
}

void WEMenuPage::btnEntry_Clicked(const kv::ObjectPtr& sender) {
    if (!sender) return;
    for (size_t i = 0; i < rowCount() && i < buttons_.size(); ++i) {
        if (buttons_[i] == sender) {
            tapped(i);
            return;
        }
    }
}

void WEMenuPage::tapped(size_t index) {
    const Row row = rowAt(index);
    if (row.allowed && !row.allowed()) {
        UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey(row.refusal))->show();
        return;
    }
    open(index);
}

const kv::ui::Connections& WEMenuPage::connections() const {
    // Built once: the base's connections plus the one action that every menu button shares.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {kv::ui::action("btnEntry_Clicked:", &WEMenuPage::btnEntry_Clicked)});
    return table;
}

std::vector<kv::ui::Connections::Entry> WEMenuPage::outletsOf(const std::vector<const char*>& outlets) {
    std::vector<kv::ui::Connections::Entry> entries;
    for (size_t i = 0; i < outlets.size(); ++i) {
        entries.push_back({outlets[i],
                           [i](kv::ui::Connectable& owner, const kv::ObjectPtr& object) {
                               auto* page = dynamic_cast<WEMenuPage*>(&owner);
                               auto button = std::dynamic_pointer_cast<GTButton>(object);
                               // An object that is not a button is refused, but a null object is
                               // accepted and clears the row's slot.
                               if (!page || (object && !button)) return false;
                               if (page->buttons_.size() <= i) page->buttons_.resize(i + 1);
                               page->buttons_[i] = std::move(button);
                               return true;
                           },
                           {}});
    }
    return entries;
}
