#pragma once

#include <string>

namespace kv::ui {

// What kind of device the program runs on: a phone with a recent system
// unless a test says otherwise.
class Device {
public:
    enum class Idiom { Phone, Pad };

    static Device& Current();

    Idiom userInterfaceIdiom() const { return idiom_; }
    void setUserInterfaceIdiom(Idiom idiom) { idiom_ = idiom; }
    // A version number as text, e.g. "7.0".
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(const std::string& version) { systemVersion_ = version; }
    // Back to a phone with system "7.0".
    void reset();

private:
    Device() = default;
    Idiom idiom_ = Idiom::Phone;
    std::string systemVersion_ = "7.0";
};

}  // namespace kv::ui
