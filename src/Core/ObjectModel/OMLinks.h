#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"

// Links between entities are stored as the linked entity's Id (or, from the
// server's answers, its number) and resolved here, through the lookups that
// the linked table's repository provides. An entity that links to another
// so needs neither that repository nor the other's class: a forward
// declaration will do, and the classes of the object model depend on each
// other one way only, the owner knowing its parts.
//
// A repository provides its lookups once, when the program starts, from a
// namespace-scope constant of its source (where its class is complete):
//   const bool linked = OMLinks::provide<OMDeposit>(DTTables::Deposits, byId, bySign);
// An entity may be linked to as more than one type (a card as an OMCard and
// as an OMFinancialAccount); each type has its own lookups.
class OMLinks {
public:
    template <class E>
    using ById = std::function<std::shared_ptr<E>(int32_t id)>;
    template <class E>
    using BySign = std::function<std::shared_ptr<E>(const std::string& sign)>;

    OMLinks() = delete;

    template <class E>
    static bool provide(std::string_view table, ById<E> byId, BySign<E> bySign = {}) {
        auto& links = of<E>();
        links.tables[std::string(table)] = {std::move(byId), std::move(bySign)};
        links.object = [](const std::shared_ptr<E>& e) { return std::dynamic_pointer_cast<kv::Object>(e); };
        links.entity = [](const kv::ObjectPtr& o) { return std::dynamic_pointer_cast<E>(o); };
        return true;
    }

    // A repository's own getById and getBySign as the lookups of its table.
    template <class E, class Repository>
    static bool provideRepository(std::string_view table) {
        return provide<E>(
            table, [](int32_t id) -> std::shared_ptr<E> { return Repository::Current()->getById(id); },
            [](const std::string& sign) -> std::shared_ptr<E> { return Repository::Current()->getBySign(sign); });
    }

    // The stored entity of the table with that Id; none when there is none.
    template <class E>
    static std::shared_ptr<E> byId(std::string_view table, int32_t id) {
        const auto& lookup = lookupOf<E>(table).byId;
        return lookup ? lookup(id) : nullptr;
    }
    // The stored entity of the table known by that text (its repository's
    // getBySign); none when there is none.
    template <class E>
    static std::shared_ptr<E> bySign(std::string_view table, const std::string& sign) {
        const auto& lookup = lookupOf<E>(table).bySign;
        return lookup ? lookup(sign) : nullptr;
    }

    // A linked entity as an object, and back, where E's class is not known.
    template <class E>
    static kv::ObjectPtr object(const std::shared_ptr<E>& e) {
        return e ? provided(of<E>().object)(e) : nullptr;
    }
    template <class E>
    static std::shared_ptr<E> entity(const kv::ObjectPtr& o) {
        return o ? provided(of<E>().entity)(o) : nullptr;
    }
    // A linked entity as another of its classes (a deposit as an account);
    // none when it is none or not of that class.
    template <class To, class E>
    static std::shared_ptr<To> as(const std::shared_ptr<E>& e) {
        return std::dynamic_pointer_cast<To>(object(e));
    }
    // The Id of a linked entity, 0 for none.
    template <class E>
    static int32_t idOf(const std::shared_ptr<E>& e) {
        return idOfObject(object(e));
    }

private:
    template <class E>
    struct Lookups {
        ById<E> byId;
        BySign<E> bySign;
    };
    template <class E>
    struct Links {
        std::map<std::string, Lookups<E>, std::less<>> tables;
        std::function<kv::ObjectPtr(const std::shared_ptr<E>&)> object;
        std::function<std::shared_ptr<E>(const kv::ObjectPtr&)> entity;
    };

    // One set of links per type for the whole program.
    template <class E>
    static Links<E>& of() {
        static Links<E> links;
        return links;
    }
    template <class E>
    static const Lookups<E>& lookupOf(std::string_view table) {
        const auto& tables = of<E>().tables;
        auto it = tables.find(table);
        if (it == tables.end()) missing(table);
        return it->second;
    }
    template <class F>
    static const F& provided(const F& f) {
        if (!f) missing("a type");
        return f;
    }
    // Every link is provided at start: a missing one is a fault of the program.
    [[noreturn]] static void missing(std::string_view what);
    static int32_t idOfObject(const kv::ObjectPtr& o);
};
