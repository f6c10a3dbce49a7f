#include "j2c/DOElementArena.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/single_threaded.h>

namespace {

// Elements per block: few enough that a block stays small when one element
// outlives the rest, many enough that blocks are rarely made.
constexpr size_t kElementsPerBlock = 256;

}  // namespace

DOElementArena::DOElementArena(size_t expected) : blocks_(new Blocks(expected)) {}

DOElementArena::~DOElementArena() { blocks_->close(); }

DOElementArena::Blocks::~Blocks() {
    for (void* b : blocks) std::free(b);
}

void* DOElementArena::Blocks::takeFromNewBlock(size_t bytes, size_t align) {
    // Every block holds elements of one size (one list, one class).
    const size_t count = std::clamp<size_t>(expected, 1, kElementsPerBlock);
    const size_t size = bytes * count + align;
    blocks.push_back(nullptr);
    void* block = std::malloc(size);
    if (block == nullptr) throw std::bad_alloc();
    blocks.back() = block;
    next = reinterpret_cast<uintptr_t>(block);
    end = next + size;
    const uintptr_t at = (next + align - 1) & ~(align - 1);
    next = at + bytes;
    if (expected > 0) --expected;
    ++taken;
    return reinterpret_cast<void*>(at);
}

void DOElementArena::Blocks::close() { count(static_cast<int64_t>(taken) - kOpen); }

void DOElementArena::Blocks::release() { count(-1); }

void DOElementArena::Blocks::count(int64_t change) {
    // As the standard library counts shared pointers: no atomic operation
    // while the process has one thread (a second one cannot appear during
    // this call: only this thread could start it).
    int64_t left;
    if (__libc_single_threaded) {
        left = holds.load(std::memory_order_relaxed) + change;
        holds.store(left, std::memory_order_relaxed);
    } else {
        left = holds.fetch_add(change, std::memory_order_acq_rel) + change;
    }
    if (left == 0) delete this;
}
