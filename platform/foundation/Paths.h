#pragma once

#include <string>

namespace kv {

// Where the app keeps its data and finds its bundle.
class Paths {
public:
    // The app's data folder: $KELVAD_HOME, else $XDG_DATA_HOME/kelvad, else
    // ~/.local/share/kelvad. Tests point it at a fresh folder.
    static std::string dataRoot();
    static void setDataRoot(const std::string& path);
    // YES when dataRoot() is this folder; asked on every database write, so
    // it makes no copy of the set folder.
    static bool isDataRoot(const std::string& path);
    // dataRoot/Documents, made when missing: the registry and database live here.
    static std::string documentsDirectory();
    // dataRoot/Preferences.plist: the user defaults.
    static std::string preferencesFile();

    // The folder of the bundle's resources: $KELVAD_BUNDLE, else the one set,
    // else the bundle the build made.
    static std::string bundleDirectory();
    static void setBundleDirectory(const std::string& path);
};

}  // namespace kv
