#pragma once

#include "j2c/INInstantiator.h"

// The instantiator of the system: only the registered data-object classes
// (DOClassList.cpp) can be made; any other name, "" included, gives none.
class IOSerializer : public INInstantiator {
public:
    std::shared_ptr<DOBase> instantiateWithNSString(const std::string& name) override;
};
