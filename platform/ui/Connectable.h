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

    // Sets the outlet through the class's table; false when the outlet is
    // unknown or the object is of the wrong kind.
    bool setOutlet(const std::string& name, const ObjectPtr& object);
    // The action method through the class's table, bound to this object; an
    // empty function when the class has no such action method.
    Action actionForName(const std::string& name);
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

private:
    std::map<std::string, std::weak_ptr<Object>> connectedOutlets_;
};

}  // namespace kv::ui
