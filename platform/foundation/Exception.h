#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace kv {

// The one failure type: a fixed name ("SessionOpenFailure", "SqliteCommandPrepare"),
// a reason text, and the Ignorable mark that tells screens to show nothing.
class Exception : public std::runtime_error {
public:
    Exception(std::string name, std::string reason, bool ignorable = false);

    const std::string& name() const noexcept { return name_; }
    const std::string& reason() const noexcept { return reason_; }

    bool Ignorable() const noexcept { return ignorable_; }
    void setIgnorable(bool ignorable) noexcept { ignorable_ = ignorable; }

    // "name: reason", or the name alone when there is no reason.
    std::string description() const;

    // Copies keep the dynamic type, so an error can be stored and passed on.
    virtual std::shared_ptr<Exception> clone() const;

private:
    std::string name_;
    std::string reason_;
    bool ignorable_;
};

using ExceptionPtr = std::shared_ptr<Exception>;

// Makes a shared copy of whatever is being handled in a catch block: an
// Exception keeps its type, any other std::exception becomes
// "RuntimeException" with its what() text.
ExceptionPtr currentException();

}  // namespace kv
