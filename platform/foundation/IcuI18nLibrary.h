#pragma once

// Types and constants only: nothing of ours links ICU's i18n library.
#include <unicode/ucal.h>
#include <unicode/uregex.h>

#include <string>

namespace kv {

// The part of ICU that holds regular expressions and calendars (libicui18n),
// taken from the shared library when the first pattern or date needs it
// instead of at process start: nothing before the first screen uses either,
// and the library is large (thousands of relocations the loader would
// otherwise do before the first frame). ICU's common half (characters,
// strings, normalisation) stays linked.
struct IcuI18nLibrary {
    // The file the program opens: the library as the build found it.
    static const char* defaultFile();

    // Opens the file once and takes every entry point; none, with the reason
    // in `error`, when the file cannot be loaded or is not the library the
    // program was built against. Every symbol is bound at once, so a library
    // that loads cannot fail later at a call. It stays loaded for the
    // process's life.
    static const IcuI18nLibrary* open(const std::string& file, std::string& error);

    // The process's library, opened at the first call from the default file
    // (or the one `useFile` named); none when it cannot be opened, with the
    // reason logged. A failure is not remembered: the next call tries again.
    static const IcuI18nLibrary* current();
    // Tests: the file `current` opens from the next call on.
    static void useFile(const std::string& file);

    // Regular expressions.
    decltype(&uregex_open) regexOpen = nullptr;
    decltype(&uregex_clone) regexClone = nullptr;
    decltype(&uregex_close) regexClose = nullptr;
    decltype(&uregex_setText) regexSetText = nullptr;
    decltype(&uregex_findNext) regexFindNext = nullptr;

    // Calendars.
    decltype(&ucal_open) calendarOpen = nullptr;
    decltype(&ucal_close) calendarClose = nullptr;
    decltype(&ucal_clear) calendarClear = nullptr;
    decltype(&ucal_setMillis) calendarSetMillis = nullptr;
    decltype(&ucal_getMillis) calendarGetMillis = nullptr;
    decltype(&ucal_get) calendarGet = nullptr;
    decltype(&ucal_setDate) calendarSetDate = nullptr;
    decltype(&ucal_setDateTime) calendarSetDateTime = nullptr;
    decltype(&ucal_getLimit) calendarGetLimit = nullptr;
};

}  // namespace kv
