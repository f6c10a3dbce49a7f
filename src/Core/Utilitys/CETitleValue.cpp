/*
 * Builds chooser items by moving the title and value into place; the label stays empty and the
 * item unticked.
 */
#include "src/Core/Utilitys/CETitleValue.h"

CETitleValue::CETitleValue(std::string title, kv::Value value) : title_(std::move(title)), value_(std::move(value)) {}

// Shared-pointer factory over the two-argument constructor.
std::shared_ptr<CETitleValue> CETitleValue::initWithTitle(const std::string& title, const kv::Value& value) {
    return std::make_shared<CETitleValue>(title, value);
}
