#pragma once

// Registers the shared dialogs' page classes, which their layouts name.
struct DGClassList {
    static void registerAll();
};
