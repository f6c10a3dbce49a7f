#pragma once

#include <memory>
#include <string>

namespace kv {

// Root of every class of the system. Objects are held by std::shared_ptr.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;

    // A readable description; classes override it where a text form is useful.
    virtual std::string toString() const;

    // The class name used for lookups by name (layouts, data-object instantiation).
    virtual std::string className() const;
};

using ObjectPtr = std::shared_ptr<Object>;

// An object's own shared or weak reference, typed as the class whose member
// function asks: `weakSelf(this)` in a lambda's capture, `sharedSelf(this)`
// to hand oneself on. No cast: the reference shares the object's ownership.
template <class T>
std::shared_ptr<T> sharedSelf(T* self) {
    return std::shared_ptr<T>(self->shared_from_this(), self);
}
template <class T>
std::weak_ptr<T> weakSelf(T* self) {
    return sharedSelf(self);
}

}  // namespace kv
