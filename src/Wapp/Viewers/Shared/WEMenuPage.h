#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/NavigationController.h"
#include "src/View/Gadgets/GTButton.h"
#include "src/View/VWPageOf.h"

class VWBaseViewController;

// A menu page: one table of rows, each naming a button's outlet in the
// layout, its caption key, its icon and what a tap opens. The page's outlets
// come from the same rows, and so do the buttons' texts, icons and what a tap
// opens: an entry is written once in code, and once in the layout where its
// button sits with its action line to "btnEntry_Clicked:", the one action of
// every menu, which finds the entry by its sender. A page derives from
// WEMenuPageOf and is its table (Entries).
class WEMenuPage : public VWFormView {
public:
    using VWFormView::VWFormView;

    // The entry's button, by its outlet; none while the layout has not given it.
    std::shared_ptr<GTButton> button(std::string_view outlet) const;
    // Texts and icons in table order; a button whose switch is off is hidden.
    void ctor() override;
    // A tap on an entry's button (the sender): opens what its row opens.
    void btnEntry_Clicked(const kv::ObjectPtr& sender);
    const kv::ui::Connections& connections() const override;

protected:
    // A row without its screen's type (WEMenuPageOf gives it).
    struct Row {
        const char* outlet;
        const char* caption;
        const char* icon;
        bool (*allowed)();
        const char* refusal;
        const char* shownBy;
    };
    virtual size_t rowCount() const = 0;
    virtual Row rowAt(size_t index) const = 0;
    // Makes the row's screen and pushes it on the page's screen's stack.
    virtual void open(size_t index) = 0;

    // The buttons in table order, hidden ones included.
    const std::vector<std::shared_ptr<GTButton>>& buttons() const { return buttons_; }
    // An outlet per row, each keeping its button at the row's index.
    static std::vector<kv::ui::Connections::Entry> outletsOf(const std::vector<const char*>& outlets);

private:
    void tapped(size_t index);
    std::vector<std::shared_ptr<GTButton>> buttons_;
};

// One entry of a menu whose screen is a Screen.
template <class Screen>
struct WEMenuEntry {
    // What a tap opens, made for the tap: a screen of the feature, a route to
    // another feature's, or work that opens none (its answer is none).
    using Opens = std::function<std::shared_ptr<kv::ui::ViewController>(Screen&)>;

    const char* outlet;
    const char* caption;
    const char* icon;
    Opens opens;
    // When set, a tap opens only while allowed() answers yes; otherwise a
    // one-button alert shows the text of `refusal`.
    bool (*allowed)() = nullptr;
    const char* refusal = nullptr;
    // When set, the button shows only while this registry switch is on (a
    // missing switch reads as off).
    const char* shownBy = nullptr;
};

// The typed menu page: Page declares
//     static const std::vector<Entry>& Entries();
// and reaches its screen as screen().
template <class Page, class Screen>
class WEMenuPageOf : public VWFormViewOf<Screen, WEMenuPage> {
public:
    using Entry = WEMenuEntry<Screen>;
    using Opens = typename Entry::Opens;

    const kv::ui::Connections& connections() const override {
        static const kv::ui::Connections table(WEMenuPage::connections(), WEMenuPage::outletsOf(outlets()));
        return table;
    }

protected:
    // A route to another feature's screen.
    static Opens route(std::shared_ptr<VWBaseViewController> (*make)()) {
        return [make](Screen&) -> std::shared_ptr<kv::ui::ViewController> { return make(); };
    }
    // A screen made with its plain constructor.
    template <class T>
    static Opens screenOf() {
        return [](Screen&) -> std::shared_ptr<kv::ui::ViewController> { return std::make_shared<T>(); };
    }

private:
    static std::vector<const char*> outlets() {
        std::vector<const char*> names;
        for (const auto& entry : Page::Entries()) names.push_back(entry.outlet);
        return names;
    }
    size_t rowCount() const override { return Page::Entries().size(); }
    typename WEMenuPage::Row rowAt(size_t index) const override {
        const auto& e = Page::Entries()[index];
        return {e.outlet, e.caption, e.icon, e.allowed, e.refusal, e.shownBy};
    }
    void open(size_t index) override {
        auto screen = this->screen();
        const auto& opens = Page::Entries()[index].opens;
        if (!screen || !opens) return;
        auto next = opens(*screen);
        auto nav = screen->navigationController();
        if (next && nav) nav->pushViewController(next, true);
    }
};
