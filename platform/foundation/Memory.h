#pragma once
// The program's memory as the system sees it.

namespace kv::memory {

// Hands what the program has freed back to the system. The allocator keeps
// freed memory for later use, and the many small pieces a long answer is read
// into, scattered among what stays, would otherwise stay resident.
void giveBackFreed();

}  // namespace kv::memory
