#pragma once

// Whether the app's data on this phone can take new writes, and what keeps
// them out when it cannot: the database says it for its file, the registry
// for a write it tried.
enum class DTStorage {
    Writable,
    // The file is write-protected (or in a format this SQLite only reads),
    // or its folder takes no new file, so no write could keep its journal.
    ReadOnly,
    // The storage holds no more: a write fails for want of space.
    Full,
};
