/*
 * Carves shared objects out of large blocks, each allocated as a Block header followed by its
 * data. The maker holds one user count on its current block; each object placed in a block adds
 * one, and giving the object back removes it. letGo frees the block when the count reaches zero. A
 * request that does not fit its block is allocated on its own, and give tells the two cases apart
 * by address.
 */
#include "src/Core/Data/DTEntityBlocks.h"

#include <algorithm>
#include <cstdint>
#include <new>

struct DTEntityBlocks::Block {
    // The objects living in the block, and its maker while it takes from it.
    std::atomic<size_t> users{1};
    size_t used = 0;
    size_t size = 0;
    std::byte* start() { return reinterpret_cast<std::byte*>(this + 1); }
};

DTEntityBlocks::~DTEntityBlocks() {
    if (current_) letGo(current_);
}

DTEntityBlocks::Block* DTEntityBlocks::room(size_t bytes) {
    // The check adds alignof(max_align_t) of slack, so take's rounding up to alignment can never
    // push the object past the block's end.
    if (current_ && current_->size - current_->used >= bytes + alignof(std::max_align_t)) return current_;
    if (current_) letGo(current_);
    current_ = nullptr;
    // A request larger than blockBytes_ gets a block sized to fit it alone.
    const size_t size = std::max(blockBytes_, bytes + alignof(std::max_align_t));
    void* memory = ::operator new(sizeof(Block) + size);
    current_ = new (memory) Block();
    current_->size = size;
    return current_;
}

void* DTEntityBlocks::take(Block* block, size_t bytes, size_t alignment) {
    const auto base = reinterpret_cast<uintptr_t>(block->start());
    // Rounds the next free address up to a power-of-two alignment: base+used 0x1005 with alignment
    // 8 gives 0x1008.
    const uintptr_t at = (base + block->used + alignment - 1) & ~(uintptr_t(alignment) - 1);
    if (at + bytes <= base + block->size) {
        block->used = at + bytes - base;
        block->users.fetch_add(1, std::memory_order_relaxed);
        return reinterpret_cast<void*>(at);
    }
    return ::operator new(bytes);
}

void DTEntityBlocks::give(Block* block, void* p, size_t) {
    std::byte* b = static_cast<std::byte*>(p);
    if (b >= block->start() && b < block->start() + block->size) {
        letGo(block);
    } else {
        ::operator delete(p);
    }
}

void DTEntityBlocks::letGo(Block* block) {
    // fetch_sub returns the old count, so 1 means this was the last user.
    if (block->users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block);
    }
}
