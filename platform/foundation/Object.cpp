#include "platform/foundation/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace kv {

std::string Object::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string Object::toString() const { return "<" + className() + ">"; }

}  // namespace kv
