#include "platform/foundation/Object.h"

#include <cxxabi.h>
#include <malloc.h>

#include <cstdlib>
#include <typeinfo>

namespace kv {

namespace {

// The process's heap is kept, not handed back to the kernel whenever its top
// falls free: an answer of thousands of lines is decoded, stored and dropped
// again and again, and giving its memory back only to fault it in afresh for
// the next one costs more than the decoding itself. Blocks up to a few MiB
// (an answer's text, a long list) come from the heap for the same reason.
// Every program of ours has objects, so this runs before main in each.
[[maybe_unused]] const bool heapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    return true;
}();

}  // namespace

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
