#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"

namespace kv::ui {

// Roles a class can play, asked for by the by-name factories.
enum ClassRole : unsigned {
    ClassRoleNone = 0,
    ClassRoleTableDataSource = 1u << 0,
    ClassRoleTableDelegate = 1u << 1,
    ClassRoleGestureRecognizerDelegate = 1u << 2,
    ClassRolePickerDataSource = 1u << 3,
    ClassRolePickerDelegate = 1u << 4,
    ClassRoleScrollViewDelegate = 1u << 5,
    ClassRoleTextFieldDelegate = 1u << 6,
};

// The roles class T plays, from the interfaces it implements.
template <class T>
constexpr unsigned rolesOf() {
    return (std::is_base_of_v<TableViewDataSource, T> ? ClassRoleTableDataSource : 0u) |
           (std::is_base_of_v<TableViewDelegate, T> ? ClassRoleTableDelegate : 0u) |
           (std::is_base_of_v<GestureRecognizerDelegate, T> ? ClassRoleGestureRecognizerDelegate : 0u) |
           (std::is_base_of_v<PickerViewDataSource, T> ? ClassRolePickerDataSource : 0u) |
           (std::is_base_of_v<PickerViewDelegate, T> ? ClassRolePickerDelegate : 0u) |
           (std::is_base_of_v<ScrollViewDelegate, T> ? ClassRoleScrollViewDelegate : 0u) |
           (std::is_base_of_v<TextFieldDelegate, T> ? ClassRoleTextFieldDelegate : 0u);
}

// Class names to makers: the layout loader makes its objects through it, and
// the pages' by-name factories look classes up in it. The toolkit's own
// classes are there from the start; every other class registers itself with
// KV_UI_REGISTER_CLASS in its own source file (the libraries that hold such
// classes are linked whole, so no registration is left out).
class ClassRegistry {
public:
    using Maker = std::function<ObjectPtr()>;

    static ClassRegistry& Current();

    void registerClass(const std::string& name, Maker maker, unsigned roles = ClassRoleNone);
    // Class T under `name`, with the roles its interfaces give it.
    template <class T>
    void registerClass(const std::string& name) {
        registerClass(
            name, [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); }, rolesOf<T>());
    }

    bool contains(const std::string& name) const;
    // A new object of the class; none for an unknown name.
    ObjectPtr make(const std::string& name) const;
    // The class's roles; none for an unknown name.
    unsigned roles(const std::string& name) const;
    bool hasRoles(const std::string& name, unsigned roles) const { return (this->roles(name) & roles) == roles; }
    std::vector<std::string> names() const;

private:
    ClassRegistry();
    struct Entry {
        Maker maker;
        unsigned roles;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry> classes_;
};

}  // namespace kv::ui

#define KV_UI_REGISTER_CLASS_JOIN2(a, b) a##b
#define KV_UI_REGISTER_CLASS_JOIN(a, b) KV_UI_REGISTER_CLASS_JOIN2(a, b)
// Registers class T under its own name at start-up, with the roles its
// interfaces give it. Written once, in the class's own source file.
#define KV_UI_REGISTER_CLASS(T)                                                   \
    static const bool KV_UI_REGISTER_CLASS_JOIN(kvUiRegistered_, __LINE__) = [] { \
        ::kv::ui::ClassRegistry::Current().registerClass<T>(#T);                  \
        return true;                                                              \
    }()
