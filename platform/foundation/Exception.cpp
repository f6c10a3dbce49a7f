/*
 * Builds the single failure type and turns whatever a catch block is handling into a shared
 * Exception, so errors of any kind can be stored and passed on.
 */
#include "platform/foundation/Exception.h"

#include <exception>

namespace kv {

Exception::Exception(std::string name, std::string reason, bool ignorable)
    : std::runtime_error(reason.empty() ? name : name + ": " + reason),
      name_(std::move(name)),
      reason_(std::move(reason)),
      ignorable_(ignorable) {}

std::string Exception::description() const { return reason_.empty() ? name_ : name_ + ": " + reason_; }

std::shared_ptr<Exception> Exception::clone() const { return std::make_shared<Exception>(*this); }

ExceptionPtr currentException() {
    try {
        // Rethrowing lets the catches below sort the current exception by type; outside a catch
        // block, a bare throw calls std::terminate.
        throw;
    } catch (const Exception& e) {
        return e.clone();
    } catch (const std::exception& e) {
        return std::make_shared<Exception>("RuntimeException", e.what());
    } catch (...) {
        return std::make_shared<Exception>("RuntimeException", "unknown error");
    }
}

}  // namespace kv
