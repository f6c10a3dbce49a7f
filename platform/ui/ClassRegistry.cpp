/*
 * Maps class names to makers and role bits behind one mutex, so registrations at start-up and
 * lookups later can come from any thread. The toolkit's classes are entered by the constructor;
 * registerClass adds or replaces entries, and make builds a fresh object from the stored maker.
 */
#include "platform/ui/ClassRegistry.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

namespace kv::ui {

// Built on first call, which also registers the toolkit classes, so static registrations in other
// source files find it ready whatever their start-up order.
ClassRegistry& ClassRegistry::Current() {
    static ClassRegistry registry;
    return registry;
}

ClassRegistry::ClassRegistry() {
    registerClass<View>("View");
    registerClass<Control>("Control");
    registerClass<Label>("Label");
    registerClass<Button>("Button");
    registerClass<ImageView>("ImageView");
    registerClass<ActivityIndicatorView>("ActivityIndicatorView");
    registerClass<ViewController>("ViewController");
    registerClass<TextField>("TextField");
    registerClass<ScrollView>("ScrollView");
    registerClass<PageControl>("PageControl");
    registerClass<TableView>("TableView");
    registerClass<TableViewCell>("TableViewCell");
    registerClass<PickerView>("PickerView");
    registerClass<SegmentedControl>("SegmentedControl");
    registerClass<WebView>("WebView");
}

void ClassRegistry::registerClass(const std::string& name, Maker maker, unsigned roles) {
    std::lock_guard lock(mutex_);
    // Assignment replaces an entry of the same name, so the last registration of a name wins.
    classes_[name] = Entry{std::move(maker), roles};
}

bool ClassRegistry::contains(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return classes_.count(name) != 0;
}

ObjectPtr ClassRegistry::make(const std::string& name) const {
    Maker maker;
    {
        std::lock_guard lock(mutex_);
        auto it = classes_.find(name);
        if (it == classes_.end()) return nullptr;
        // Copied so the maker can run after the lock is released.
        maker = it->second.maker;
    }
    return maker ? maker() : nullptr;  // outside the lock: a constructor may load a layout
}

unsigned ClassRegistry::roles(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(name);
    return it == classes_.end() ? ClassRoleNone : it->second.roles;
}

std::vector<std::string> ClassRegistry::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // Names come out in the map's sorted order, not the order of registration.
    for (auto& [name, entry] : classes_) out.push_back(name);
    return out;
}

}  // namespace kv::ui
