#include "j2c/DOElementArena.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>
#include <sys/single_threaded.h>

namespace {

// The size of the system's huge pages. A list whose elements take this much
// or more has as many of them as its elements fill whole in a mapping of its
// own, asked for in huge pages, and the rest in a heap block: a first long
// answer in a process then takes a fault per 2 MiB instead of one per 4 KiB
// (on a virtual machine these cost more than the reading itself), and no
// huge page is ever resident beyond what elements take.
constexpr size_t kHugePage = size_t{2} << 20;

// A mapping of `length` bytes (a multiple of kHugePage) starting on a huge page.
void* mapHugePages(size_t length) {
    const size_t reserved = length + kHugePage;
    void* at = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(at);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(at, aligned - start);
    const uintptr_t end = start + reserved;
    if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    // The advice is a wish: without huge pages this is an ordinary mapping.
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

DOElementArena::DOElementArena(size_t expected) : blocks_(new Blocks(expected)) {}

DOElementArena::~DOElementArena() { blocks_->close(); }

DOElementArena::Blocks::~Blocks() {
    for (const Block& b : blocks) {
        if (b.mapped > 0) {
            munmap(b.at, b.mapped);
        } else {
            std::free(b.at);
        }
    }
}

void* DOElementArena::Blocks::takeFromNewBlock(size_t bytes, size_t align) {
    // Every block holds elements of one size (one list, one class), as many
    // as are still expected, in one piece: a list knows its count before it
    // makes its first element.
    const size_t size = bytes * std::max<size_t>(expected, 1) + align;
    const size_t huge = size / kHugePage * kHugePage;
    blocks.push_back({});  // room first, so that a block made is never lost
    Block block;
    size_t room = size;
    if (huge > 0 && bytes <= huge) {
        block.at = mapHugePages(huge);
        block.mapped = huge;
        room = huge;
    } else {
        block.at = std::malloc(size);
        if (block.at == nullptr) throw std::bad_alloc();
    }
    blocks.back() = block;
    next = reinterpret_cast<uintptr_t>(block.at);
    end = next + room;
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
