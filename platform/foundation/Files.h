#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv::files {

std::optional<std::string> read(const std::string& path);
// Writes a temporary file beside the target and renames it over the target,
// so a reader sees the old content or the new, never half of it.
bool writeAtomically(const std::string& path, std::string_view data);
bool exists(const std::string& path);
bool remove(const std::string& path);
bool copy(const std::string& from, const std::string& to);
bool createDirectories(const std::string& path);
std::string join(const std::string& dir, const std::string& name);

}  // namespace kv::files
