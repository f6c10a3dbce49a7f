#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

// Where the many entities of one answer are made: side by side in blocks of
// many, rather than one allocation each, which makes both their making and
// their going cheaper. Each entity is an ordinary shared object; a block is
// given back when the last entity made in it has gone and its maker is done
// with it. Make the entities of one answer through one maker, then let the
// maker go.
class DTEntityBlocks {
    struct Block;

public:
    explicit DTEntityBlocks(size_t blockBytes = kBlockBytes) : blockBytes_(blockBytes) {}
    ~DTEntityBlocks();
    DTEntityBlocks(const DTEntityBlocks&) = delete;
    DTEntityBlocks& operator=(const DTEntityBlocks&) = delete;

    template <class T, class... Args>
    std::shared_ptr<T> make(Args&&... args) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        // Room for the object and its shared count; anything larger than a
        // block can hold is allocated on its own.
        return std::allocate_shared<T>(Allocator<T>(room(sizeof(T) + kCountBytes)), std::forward<Args>(args)...);
    }

    // The allocator of the objects made in one block (public for the
    // standard library's use only).
    template <class T>
    struct Allocator {
        using value_type = T;
        explicit Allocator(Block* b) : block(b) {}
        template <class U>
        Allocator(const Allocator<U>& other) : block(other.block) {}  // NOLINT(google-explicit-constructor)
        T* allocate(size_t n) { return static_cast<T*>(take(block, n * sizeof(T), alignof(T))); }
        void deallocate(T* p, size_t n) { give(block, p, n * sizeof(T)); }
        template <class U>
        bool operator==(const Allocator<U>& other) const {
            return block == other.block;
        }
        Block* block;
    };

private:
    static constexpr size_t kBlockBytes = 64 * 1024;
    static constexpr size_t kCountBytes = 64;

    // A block with room for `bytes` more (a new one when the current is full).
    Block* room(size_t bytes);
    static void* take(Block* block, size_t bytes, size_t alignment);
    static void give(Block* block, void* p, size_t bytes);
    static void letGo(Block* block);

    size_t blockBytes_;
    Block* current_ = nullptr;
};
