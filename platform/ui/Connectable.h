#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Connections.h"
#include "platform/ui/LayoutProperties.h"

namespace kv::ui {

// What the layout loader needs of the objects it connects: outlets set by
// name, actions looked up by method name, and properties set by name. All
// three come from the class's tables (see Connections and LayoutProperties).
class Connectable {
public:
    // An action method bound to its target; the argument is the sender (a
    // control or a gesture recogniser).
    using Action = std::function<void(const ObjectPtr& sender)>;

    virtual ~Connectable() = default;

    // Answers false when the outlet is unknown or the object is of the wrong kind.
    virtual bool setOutlet(const std::string& name, const ObjectPtr& object);
    // An empty function when the class has no such action method.
    virtual Action actionForName(const std::string& name);
    // The class's outlets and actions; a class that offers none answers an empty table.
    virtual const Connections& connections() const;
    // The class's layout properties; a class that takes none answers an empty table.
    virtual const LayoutProperties& layoutProperties() const;
    // Sets a property through the class's table. Answers false when the
    // property is unknown or the value unusable.
    bool setLayoutValue(const std::string& key, const Value& value);
    // Sent to every object made from a layout file once all objects of the
    // file are made and every outlet and action is connected.
    virtual void awakeFromNib() {}

    // The objects a layout file connected to this one's outlets, by outlet
    // name (held weakly; tests and the test driver read them).
    ObjectPtr connectedOutlet(const std::string& name) const;
    void rememberOutlet(const std::string& name, const ObjectPtr& object);

    // Outlet helpers: store `object` when it is a T (a null object clears the outlet).
    template <class T>
    static bool assignOutlet(std::shared_ptr<T>& slot, const ObjectPtr& object) {
        if (!object) {
            slot.reset();
            return true;
        }
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed) return false;
        slot = std::move(typed);
        return true;
    }
    template <class T>
    static bool assignOutlet(std::weak_ptr<T>& slot, const ObjectPtr& object) {
        std::shared_ptr<T> strong;
        if (!assignOutlet(strong, object)) return false;
        slot = strong;
        return true;
    }

    // Outlet helper for outlets kept behind a setter (delegates, data sources):
    // hands `object` to `set` when it is a T (a null object clears it).
    template <class T, class Setter>
    static bool assignOutletWith(const ObjectPtr& object, Setter&& set) {
        std::shared_ptr<T> typed;
        if (!assignOutlet(typed, object)) return false;
        set(typed);
        return true;
    }

    // Binds a member function to an object held by a shared_ptr; the binding
    // holds the target weakly, so a gone target is simply not called.
    template <class T>
    static Action bindAction(T* target, void (T::*method)(const ObjectPtr& sender)) {
        std::weak_ptr<Object> weak = target->weak_from_this();
        return [weak, method](const ObjectPtr& sender) {
            if (auto strong = weak.lock()) (static_cast<T*>(strong.get())->*method)(sender);
        };
    }
    template <class T>
    static Action bindAction(T* target, void (T::*method)()) {
        std::weak_ptr<Object> weak = target->weak_from_this();
        return [weak, method](const ObjectPtr&) {
            if (auto strong = weak.lock()) (static_cast<T*>(strong.get())->*method)();
        };
    }

private:
    std::map<std::string, std::weak_ptr<Object>> connectedOutlets_;
};

}  // namespace kv::ui
