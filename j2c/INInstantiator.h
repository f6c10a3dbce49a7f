#pragma once

#include <memory>
#include <string>

class DOBase;

// Makes a new data object by class name.
class INInstantiator {
public:
    virtual ~INInstantiator() = default;
    // A new object of that class with every field at its default, or none
    // when no data-object class has that name.
    virtual std::shared_ptr<DOBase> instantiateWithNSString(const std::string& name) = 0;
};
