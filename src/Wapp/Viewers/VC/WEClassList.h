#pragma once

// The pages of the deposit, card and loan screens and their forms, in the
// class registry (the information and list factories and the layouts make
// them by name). The screens call it before they build their pages.
class WEClassList {
public:
    static void registerAll();
};
