#pragma once

#include <string>

#include "platform/foundation/Exception.h"

class DTConnection;

// The plain SQL steps the data context's two halves share.
namespace DTSql {

void logFailure(const kv::Exception& e);
// The reason of a failed SQLite step, as the prepares, steps and opens give it.
std::string reason(int code, const std::string& message, const std::string& comment);
// The error of a write that failed to run, as the deletes and the transaction
// steps report it.
kv::Exception executeFailure(int code, const std::string& message);
// Runs SQL without bindings; raises its failure.
void execute(DTConnection& connection, const std::string& sql);

}  // namespace DTSql
