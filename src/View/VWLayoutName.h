#pragma once

#include <string>

// Which layout file a name stands for on this screen: its tall "R" variant
// ("VWInfoViewR" for "VWInfoView") when there is one and the main screen is
// a tall one (scale 2.0, height not 480 points), else the name itself. Two
// tall variants keep historical names; the table of them is in the source.
class VWLayoutName {
public:
    static std::string resolve(const std::string& name);
};
