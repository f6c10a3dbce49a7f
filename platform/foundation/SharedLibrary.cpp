/*
 * Wraps dlopen, dlclose and dlsym: open turns a failure into a message carrying dlerror's reason,
 * and symbol answers null while no handle is held.
 */
#include "platform/foundation/SharedLibrary.h"

#include <dlfcn.h>

namespace kv {

bool SharedLibrary::open(const std::string& file, std::string& error) {
    // A second open first releases the earlier handle and forgets the missing name.
    close();
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error = "cannot load " + file + ": " + (why ? why : "unknown reason");
        return false;
    }
    return true;
}

void SharedLibrary::close() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    missing_.clear();
}

void* SharedLibrary::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace kv
