#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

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

// Class names to makers: the layout loader makes its objects through it, and
// the pages' by-name factories look classes up in it. The toolkit's own
// classes are there from the start; other classes register themselves, as a
// rule with KV_UI_REGISTER_CLASS in their source file, or from a registration
// function their library calls (a source file that nothing else references
// is left out of a static library, and its registration with it).
class ClassRegistry {
public:
    using Maker = std::function<ObjectPtr()>;

    static ClassRegistry& Current();

    void registerClass(const std::string& name, Maker maker, unsigned roles = ClassRoleNone);
    template <class T>
    void registerClass(const std::string& name, unsigned roles = ClassRoleNone) {
        registerClass(
            name, [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); }, roles);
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
// Registers class T under its own name at start-up.
#define KV_UI_REGISTER_CLASS(T, roles)                                            \
    static const bool KV_UI_REGISTER_CLASS_JOIN(kvUiRegistered_, __LINE__) = [] { \
        ::kv::ui::ClassRegistry::Current().registerClass<T>(#T, roles);           \
        return true;                                                              \
    }()
