#pragma once

#include <string>

namespace kv {

// The resources that ship beside the program, found by name and type.
class Bundle {
public:
    // The full path of "name.type" (or "name" when type is empty) in the bundle
    // folder or one of its sub-folders; "" when there is none. In each folder
    // a copy localised for the preferred language, in its "<language>.lproj"
    // sub-folder ("help/en.lproj/pag_transfer.html"), comes first.
    static std::string pathForResource(const std::string& name, const std::string& type);
    // "CFBundleShortVersionString" and "CFBundleName"; "" for other keys.
    static std::string infoValue(const std::string& key);
};

}  // namespace kv
