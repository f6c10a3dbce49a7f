#pragma once

// Registers the transfer screens' page classes that their layouts name.
// Idempotent; the transfer screens call it before loading a page.
struct WETransferClassList {
    static void registerAll();
};
