#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"

namespace kv::ui {

class Connectable;

// The outlets and actions a class offers layout files, declared once per
// class as a table, in the shape of its layout properties. A class's table
// names its base class's table, so a subclass offers every outlet and action
// of its bases; where both name one, the subclass's entry holds.
//
//     const kv::ui::Connections& MyPage::connections() const {
//         static const kv::ui::Connections table(VWFormView::connections(), {
//             kv::ui::outlet("txtAmount", &MyPage::txtAmount),
//             kv::ui::action("btnOk_Clicked:", &MyPage::btnOk_Clicked),
//         });
//         return table;
//     }
class Connections {
public:
    // Stores the object in the outlet; false when it is of the wrong kind.
    using OutletSetter = std::function<bool(Connectable& owner, const ObjectPtr& object)>;
    // The action method bound to the target (held weakly).
    using ActionBinder = std::function<std::function<void(const ObjectPtr&)>(Connectable& target)>;
    struct Entry {
        std::string name;
        OutletSetter outlet;  // set for an outlet
        ActionBinder action;  // set for an action
    };

    // The table of a class without a base table.
    explicit Connections(std::vector<Entry> entries = {});
    Connections(const Connections& base, std::vector<Entry> entries);
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    // The outlet or action of that name, the class's own or a base's; none when unknown.
    const OutletSetter* findOutlet(const std::string& name) const;
    const ActionBinder* findAction(const std::string& name) const;

private:
    const Connections* base_ = nullptr;
    std::map<std::string, OutletSetter> outlets_;
    std::map<std::string, ActionBinder> actions_;
};

namespace detail {
// The owner as a T; none when the table is used by an object of another class.
template <class T>
T* connectionOwner(Connectable& owner) {
    return dynamic_cast<T*>(&owner);
}
// The object as the outlet's kind: true with `typed` set (empty for a null
// object, which clears the outlet), false when it is of another kind.
template <class M>
bool outletObject(const ObjectPtr& object, std::shared_ptr<M>& typed) {
    if (!object) return true;
    typed = std::dynamic_pointer_cast<M>(object);
    return typed != nullptr;
}
template <class F>
struct SetterArgument;
template <class T, class M>
struct SetterArgument<void (T::*)(std::shared_ptr<M>)> {
    using Owner = T;
    using Kind = M;
};
template <class T, class M>
struct SetterArgument<void (T::*)(const std::shared_ptr<M>&)> {
    using Owner = T;
    using Kind = M;
};
}  // namespace detail

// An outlet kept in a member (held strongly or weakly).
template <class T, class M>
Connections::Entry outlet(std::string name, std::shared_ptr<M> T::*member) {
    return {std::move(name),
            [member](Connectable& owner, const ObjectPtr& object) {
                auto* self = detail::connectionOwner<T>(owner);
                std::shared_ptr<M> typed;
                if (!self || !detail::outletObject(object, typed)) return false;
                self->*member = std::move(typed);
                return true;
            },
            {}};
}
template <class T, class M>
Connections::Entry outlet(std::string name, std::weak_ptr<M> T::*member) {
    return {std::move(name),
            [member](Connectable& owner, const ObjectPtr& object) {
                auto* self = detail::connectionOwner<T>(owner);
                std::shared_ptr<M> typed;
                if (!self || !detail::outletObject(object, typed)) return false;
                self->*member = typed;
                return true;
            },
            {}};
}
// An outlet kept behind a setter taking std::shared_ptr<M> (delegates, data
// sources, outlets that set the object up as they take it).
template <class Setter>
requires std::is_member_function_pointer_v<Setter> Connections::Entry outlet(std::string name, Setter set) {
    using T = typename detail::SetterArgument<Setter>::Owner;
    using M = typename detail::SetterArgument<Setter>::Kind;
    return {std::move(name),
            [set](Connectable& owner, const ObjectPtr& object) {
                auto* self = detail::connectionOwner<T>(owner);
                std::shared_ptr<M> typed;
                if (!self || !detail::outletObject(object, typed)) return false;
                (self->*set)(std::move(typed));
                return true;
            },
            {}};
}
// An outlet handled by a callable taking (T&, std::shared_ptr<M>), for the
// few outlets whose object is handed on rather than kept.
template <class T, class M, class F>
Connections::Entry outletTo(std::string name, F handle) {
    return {std::move(name),
            [handle = std::move(handle)](Connectable& owner, const ObjectPtr& object) {
                auto* self = detail::connectionOwner<T>(owner);
                std::shared_ptr<M> typed;
                if (!self || !detail::outletObject(object, typed)) return false;
                handle(*self, std::move(typed));
                return true;
            },
            {}};
}

// An action method, with or without the sender; the binding holds its
// target weakly, so a gone target is simply not called.
template <class T>
Connections::Entry action(std::string name, void (T::*method)(const ObjectPtr& sender)) {
    return {std::move(name), {}, [method](Connectable& target) -> std::function<void(const ObjectPtr&)> {
                auto* self = detail::connectionOwner<T>(target);
                if (!self) return {};
                std::weak_ptr<T> weak = std::shared_ptr<T>(self->shared_from_this(), self);
                return [weak, method](const ObjectPtr& sender) {
                    if (auto strong = weak.lock()) ((*strong).*method)(sender);
                };
            }};
}
template <class T>
Connections::Entry action(std::string name, void (T::*method)()) {
    return {std::move(name), {}, [method](Connectable& target) -> std::function<void(const ObjectPtr&)> {
                auto* self = detail::connectionOwner<T>(target);
                if (!self) return {};
                std::weak_ptr<T> weak = std::shared_ptr<T>(self->shared_from_this(), self);
                return [weak, method](const ObjectPtr&) {
                    if (auto strong = weak.lock()) ((*strong).*method)();
                };
            }};
}

}  // namespace kv::ui
