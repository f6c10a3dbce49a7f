#pragma once

#include <cstring>
#include <string>

namespace kv {

// A shared library opened while the program runs, for the few large ones
// that nothing before the first screen calls (they would otherwise be
// loaded and relocated at process start). Opened with every dependency
// resolved at once, so a missing one fails here and not as an abort at a
// later call; kept private to its caller (its symbols join no global scope).
class SharedLibrary {
public:
    // Opens `file` (a path, or a name the loader looks up); false, with the
    // loader's reason in `error`, when it cannot.
    bool open(const std::string& file, std::string& error);
    // Closes a library that turned out unusable. An opened library that is
    // used stays loaded for the process's life: the loader may not unload
    // code that callbacks or other libraries still point into.
    void close();

    // Writes the address of `name` into a function-pointer slot; false when
    // the library has no such symbol, the first one missing kept in `missing()`.
    template <typename Function>
    bool bind(const char* name, Function& slot) {
        static_assert(sizeof(Function) == sizeof(void*));
        void* address = symbol(name);
        if (!address) {
            if (missing_.empty()) missing_ = name;
            return false;
        }
        // A data pointer and a function pointer have the same size and form on this platform.
        std::memcpy(&slot, &address, sizeof address);
        return true;
    }
    const std::string& missing() const { return missing_; }

private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;
    std::string missing_;
};

}  // namespace kv
