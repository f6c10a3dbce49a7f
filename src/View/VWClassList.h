#pragma once

// Puts the view framework's classes that layout files name (pages, scroll
// views, text fields, gadgets) and the screen bases in the class registry. Safe to call more than
// once; the screen bases call it before their first layout loads.
class VWClassList {
public:
    static void registerAll();
};
