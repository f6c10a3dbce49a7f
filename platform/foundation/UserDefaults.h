#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace kv {

// The user's preferences: a property list in the app's data folder, written
// whole on every change (a value set to what it holds already is no change).
class UserDefaults {
public:
    static UserDefaults& Current();

    Value objectForKey(const std::string& key);
    // "" when the key is missing or holds no text.
    std::string stringForKey(const std::string& key);
    void setObject(const std::string& key, const Value& value);
    // Several keys in one change, written once (a none value removes its key).
    void setObjects(const Dictionary& values);
    void removeObject(const std::string& key);

    // Forgets what was read, so the next call reads the file again (the data
    // folder may have moved, as in tests).
    void reload();

    // YES when the file that was read could not be, and the values start
    // from none (a missing file is no reset). Holds until the file is read
    // again.
    bool wasReset();
    // YES once after such a reset, so that the customer is told of it once;
    // NO after that, until it happens again.
    bool takeResetNotice();

    // The system's preferred languages, first the most wanted, as language
    // codes ("en", "fa"): LANGUAGE's list, then LC_ALL, LC_MESSAGES and LANG
    // ("en_GB.UTF-8" gives "en"); the C and POSIX locales name none.
    static std::vector<std::string> systemLanguages();

private:
    void loadIfNeeded();
    // Whether the key's value changed.
    bool put(const std::string& key, const Value& value);
    void save();

    std::mutex mutex_;
    bool loaded_ = false;
    bool reset_ = false;
    bool resetNotice_ = false;
    std::string path_;
    Dictionary values_;
};

}  // namespace kv
