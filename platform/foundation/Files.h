#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv::files {

std::optional<std::string> read(const std::string& path);
// The first `bytes` bytes of a file (all of it when it is shorter), for a
// reader that needs only its header.
std::optional<std::string> readStart(const std::string& path, size_t bytes);
// Writes a temporary file beside the target and renames it over the target,
// so a reader sees the old content or the new, never half of it. The file
// and its folder reach the disk before the rename and after it, so a power
// cut leaves one of the two whole. The file is its owner's only (0600).
// A failure leaves errno saying why (ENOSPC for a full storage, EACCES or
// EPERM for a protected file or folder).
bool writeAtomically(const std::string& path, std::string_view data);
bool exists(const std::string& path);
bool remove(const std::string& path);
bool copy(const std::string& from, const std::string& to);
bool createDirectories(const std::string& path);
// The same, for a folder that holds the customer's data: its owner's only
// (0700), also when it was there already.
bool createPrivateDirectories(const std::string& path);
// Makes an existing file its owner's only (0600).
bool makePrivate(const std::string& path);
// Moves a file that cannot be used out of the way, beside it under a name
// that no other file has ("<name>.broken-<n>"), and makes it private. The new
// path, or "" when it could not be moved.
std::string setAside(const std::string& path);
std::string join(const std::string& dir, const std::string& name);

}  // namespace kv::files
