#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <map>
#include <memory>

namespace kv {

namespace {

// Writes a symbol's address into a function-pointer slot (a data pointer
// and a function pointer have the same size and form on this platform).
template <typename Function>
bool take(void* handle, const char* name, Function& slot, std::string& missing) {
    void* address = dlsym(handle, name);
    if (!address) {
        if (missing.empty()) missing = name;
        return false;
    }
    static_assert(sizeof(Function) == sizeof(void*));
    std::memcpy(&slot, &address, sizeof address);
    return true;
}

}  // namespace

const char* CurlLibrary::defaultFile() { return KV_CURL_LIBRARY; }

const CurlLibrary* CurlLibrary::open(const std::string& file, std::string& error) {
    // Every file opened successfully, by name, for the process's life:
    // libcurl keeps global state that must not be torn down under it.
    static auto* opened = new std::map<std::string, std::unique_ptr<CurlLibrary>>();
    if (auto it = opened->find(file); it != opened->end()) return it->second.get();

    // RTLD_NOW: a dependency that is missing fails here, not as an abort at
    // the first call that needs it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + file + ": " + (why ? why : "unknown reason");
        return nullptr;
    }
    auto curl = std::make_unique<CurlLibrary>();
    std::string missing;
    bool all = take(handle, "curl_global_init", curl->globalInit, missing);
    all = take(handle, "curl_multi_init", curl->multiInit, missing) && all;
    all = take(handle, "curl_multi_setopt", curl->multiSetopt, missing) && all;
    all = take(handle, "curl_multi_add_handle", curl->multiAddHandle, missing) && all;
    all = take(handle, "curl_multi_remove_handle", curl->multiRemoveHandle, missing) && all;
    all = take(handle, "curl_multi_socket_action", curl->multiSocketAction, missing) && all;
    all = take(handle, "curl_multi_info_read", curl->multiInfoRead, missing) && all;
    all = take(handle, "curl_multi_cleanup", curl->multiCleanup, missing) && all;
    all = take(handle, "curl_easy_init", curl->easyInit, missing) && all;
    all = take(handle, "curl_easy_setopt", curl->easySetopt, missing) && all;
    all = take(handle, "curl_easy_getinfo", curl->easyGetinfo, missing) && all;
    all = take(handle, "curl_easy_cleanup", curl->easyCleanup, missing) && all;
    all = take(handle, "curl_easy_strerror", curl->easyStrerror, missing) && all;
    all = take(handle, "curl_slist_append", curl->slistAppend, missing) && all;
    all = take(handle, "curl_slist_free_all", curl->slistFreeAll, missing) && all;
    if (!all) {
        dlclose(handle);
        error = file + " is not libcurl: it has no " + missing;
        return nullptr;
    }
    if (const CURLcode started = curl->globalInit(CURL_GLOBAL_DEFAULT); started != CURLE_OK) {
        error = "libcurl in " + file + " did not start: " + curl->easyStrerror(started);
        return nullptr;
    }
    return opened->emplace(file, std::move(curl)).first->second.get();
}

}  // namespace kv
