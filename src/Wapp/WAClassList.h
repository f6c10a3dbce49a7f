#pragma once

// Puts the shell's page classes that layout files name in the class
// registry (with the view framework's). Safe to call more than once.
class WAClassList {
public:
    static void registerAll();
};
