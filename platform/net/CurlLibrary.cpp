/*
 * Loads libcurl from a shared library file, binds the entry points the transport calls into a
 * CurlLibrary table, and starts libcurl's global state. open caches each table that loaded and
 * started under its file name. Later calls with the same name return that table without reopening
 * the file.
 */
#include "platform/net/CurlLibrary.h"

#include <map>
#include <memory>

#include "platform/foundation/SharedLibrary.h"

namespace kv {

const char* CurlLibrary::defaultFile() { return KV_CURL_LIBRARY; }

const CurlLibrary* CurlLibrary::open(const std::string& file, std::string& error) {
    // Every file opened successfully, by name, for the process's life:
    // libcurl keeps global state that must not be torn down under it.
    static auto* opened = new std::map<std::string, std::unique_ptr<CurlLibrary>>();
    if (auto it = opened->find(file); it != opened->end()) return it->second.get();

    SharedLibrary library;
    if (!library.open(file, error)) return nullptr;
    auto curl = std::make_unique<CurlLibrary>();
    // Each bind runs even after an earlier one failed, because the call stands before `&& all`.
    // Any one missing symbol rejects the whole file.
    bool all = library.bind("curl_global_init", curl->globalInit);
    all = library.bind("curl_multi_init", curl->multiInit) && all;
    all = library.bind("curl_multi_setopt", curl->multiSetopt) && all;
    all = library.bind("curl_multi_add_handle", curl->multiAddHandle) && all;
    all = library.bind("curl_multi_remove_handle", curl->multiRemoveHandle) && all;
    all = library.bind("curl_multi_socket_action", curl->multiSocketAction) && all;
    all = library.bind("curl_multi_info_read", curl->multiInfoRead) && all;
    all = library.bind("curl_multi_cleanup", curl->multiCleanup) && all;
    all = library.bind("curl_easy_init", curl->easyInit) && all;
    all = library.bind("curl_easy_setopt", curl->easySetopt) && all;
    all = library.bind("curl_easy_getinfo", curl->easyGetinfo) && all;
    all = library.bind("curl_easy_cleanup", curl->easyCleanup) && all;
    all = library.bind("curl_easy_strerror", curl->easyStrerror) && all;
    all = library.bind("curl_slist_append", curl->slistAppend) && all;
    all = library.bind("curl_slist_free_all", curl->slistFreeAll) && all;
    if (!all) {
        error = file + " is not libcurl: it has no " + library.missing();
        library.close();
        return nullptr;
    }
    // A library that does not start is not cached, so a later call with the same file tries again.
    if (const CURLcode started = curl->globalInit(CURL_GLOBAL_DEFAULT); started != CURLE_OK) {
        error = "libcurl in " + file + " did not start: " + curl->easyStrerror(started);
        return nullptr;
    }
    // The pointer handed out stays valid because the map is never destroyed.
    return opened->emplace(file, std::move(curl)).first->second.get();
}

}  // namespace kv
