/*
 * Loads ICU's i18n library at run time and binds its regex and calendar entry points into an
 * IcuI18nLibrary. open caches each file it loads successfully by name, under one mutex, and
 * returns the same object on later calls. current reads the chosen file name under that mutex and
 * then goes through open. A failed open is not cached, so every later call tries again.
 */
#include "platform/foundation/IcuI18nLibrary.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/foundation/Log.h"
#include "platform/foundation/SharedLibrary.h"

// ICU's functions carry its version in their exported names (uregex_open is
// uregex_open_72); the headers' renaming gives the name to look up.
#define KV_ICU_SYMBOL_TEXT(name) #name
// Two levels make the argument expand first, so the headers' versioned renaming is applied before
// # turns it into the text that is looked up.
#define KV_ICU_SYMBOL(name) KV_ICU_SYMBOL_TEXT(name)

namespace kv {

namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::string& currentFile() {
    static std::string file = IcuI18nLibrary::defaultFile();
    return file;
}

}  // namespace

const char* IcuI18nLibrary::defaultFile() { return KV_ICU_I18N_LIBRARY; }

const IcuI18nLibrary* IcuI18nLibrary::open(const std::string& file, std::string& error) {
    std::lock_guard guard(lock());
    // Allocated and never freed, so every pointer handed out stays valid for the whole process,
    // shutdown included.
    static auto* opened = new std::map<std::string, std::unique_ptr<IcuI18nLibrary>>();
    if (auto it = opened->find(file); it != opened->end()) return it->second.get();

    SharedLibrary library;
    if (!library.open(file, error)) return nullptr;
    auto icu = std::make_unique<IcuI18nLibrary>();
    auto& i = *icu;
    // Each bind is evaluated before `&& all`, so the later binds still run after one has failed.
    bool all = library.bind(KV_ICU_SYMBOL(uregex_open), i.regexOpen);
    all = library.bind(KV_ICU_SYMBOL(uregex_clone), i.regexClone) && all;
    all = library.bind(KV_ICU_SYMBOL(uregex_close), i.regexClose) && all;
    all = library.bind(KV_ICU_SYMBOL(uregex_setText), i.regexSetText) && all;
    all = library.bind(KV_ICU_SYMBOL(uregex_findNext), i.regexFindNext) && all;
    all = library.bind(KV_ICU_SYMBOL(ucal_open), i.calendarOpen) && all;
    all = library.bind(KV_ICU_SYMBOL(ucal_close), i.calendarClose) && all;
    all = library.bind(KV_ICU_SYMBOL(ucal_clear), i.calendarClear) && all;
    all = library.bind(KV_ICU_SYMBOL(ucal_setMillis), i.calendarSetMillis) && all;
    all = library.bind(KV_ICU_SYMBOL(ucal_getMillis), i.calendarGetMillis) && all;
    all = library.bind(KV_ICU_SYMBOL(ucal_get), i.calendarGet) && all;
    all = library.bind(KV_ICU_SYMBOL(ucal_setDate), i.calendarSetDate) && all;
    all = library.bind(KV_ICU_SYMBOL(ucal_setDateTime), i.calendarSetDateTime) && all;
    all = library.bind(KV_ICU_SYMBOL(ucal_getLimit), i.calendarGetLimit) && all;
    if (!all) {
        error = file + " is not ICU's i18n library of this build: it has no " + library.missing();
        library.close();
        return nullptr;
    }
    return opened->emplace(file, std::move(icu)).first->second.get();
}

const IcuI18nLibrary* IcuI18nLibrary::current() {
    std::string file;
    {
        std::lock_guard guard(lock());
        // The name is copied and the lock released before open, which takes the same non-recursive
        // mutex and would otherwise deadlock.
        file = currentFile();
    }
    std::string error;
    const IcuI18nLibrary* icu = open(file, error);
    if (!icu) logError(error);
    return icu;
}

void IcuI18nLibrary::useFile(const std::string& file) {
    std::lock_guard guard(lock());
    currentFile() = file;
}

}  // namespace kv
