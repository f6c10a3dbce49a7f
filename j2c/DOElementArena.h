#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Where the elements of one data-object list are made: one block sized for
// the elements the list counts, instead of one heap block per element. A
// statement of ten thousand lines is ten thousand objects, and making and
// freeing each on its own was the largest share of decoding it. Of a list
// of 2 MiB or more, the elements that fill whole huge pages are made in a
// mapping of their own, in huge pages where the system has them, and the
// rest in a heap block (DOElementArena.cpp).
//
// Every element is still an ordinary shared object with its own control block
// (weak pointers and shared_from_this work as ever), and it may outlive the
// list and the answer. The blocks go back when the reader is done and the
// last element made in them is gone, so one element kept alive keeps its
// list's blocks.
class DOElementArena {
    struct Blocks;

public:
    // Sized for `expected` elements; more may be made.
    explicit DOElementArena(size_t expected);
    // The reader is done; the blocks stay while elements made here live.
    ~DOElementArena();
    DOElementArena(const DOElementArena&) = delete;
    DOElementArena& operator=(const DOElementArena&) = delete;

    template <class T>
    class Allocator {
    public:
        using value_type = T;
        explicit Allocator(Blocks* blocks) : blocks_(blocks) {}
        template <class U>
        Allocator(const Allocator<U>& other) : blocks_(other.blocks_) {}  // NOLINT: rebinding is implicit

        T* allocate(size_t n) { return static_cast<T*>(blocks_->take(n * sizeof(T), alignof(T))); }
        void deallocate(T*, size_t) { blocks_->release(); }

        template <class U>
        friend bool operator==(const Allocator& a, const Allocator<U>& b) {
            return a.blocks_ == b.blocks_;
        }

    private:
        template <class U>
        friend class Allocator;
        Blocks* blocks_;
    };

    // A new C with its control block, from this arena's blocks. C is
    // default-initialised: its constructor sets every member it declares,
    // and a value-initialised C would first be zero-filled as a whole.
    template <class C>
    std::shared_ptr<C> make() {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
        return std::allocate_shared_for_overwrite<C>(Allocator<C>(blocks_));
#else
        return std::allocate_shared<C>(Allocator<C>(blocks_));
#endif
    }

private:
    // Shared by the reader and every element made; frees itself when the
    // last of them lets go.
    struct Blocks {
        explicit Blocks(size_t expected) : expected(expected) {}
        ~Blocks();
        // Only the reader takes, on its own thread. Every element but the
        // first of a block is cut off the block in line.
        void* take(size_t bytes, size_t align) {
            align = align < alignof(std::max_align_t) ? alignof(std::max_align_t) : align;
            bytes = (bytes + align - 1) & ~(align - 1);
            const uintptr_t at = (next + align - 1) & ~(align - 1);
            if (next == 0 || at + bytes > end) return takeFromNewBlock(bytes, align);
            next = at + bytes;
            if (expected > 0) --expected;
            ++taken;
            return reinterpret_cast<void*>(at);
        }
        void* takeFromNewBlock(size_t bytes, size_t align);
        // The reader is done: from now on the holds count down to the end.
        void close();
        // An element's memory is given back, on whichever thread.
        void release();
        void count(int64_t change);

        // Elements still expected; sizes the next block.
        size_t expected;
        size_t taken = 0;
        // While the reader is open the holds stand far above anything the
        // releases can bring them down to, so that taking needs no atomic
        // operation; closing trades that margin for the count taken.
        static constexpr int64_t kOpen = int64_t{1} << 62;
        std::atomic<int64_t> holds{kOpen};
        struct Block {
            void* at = nullptr;
            size_t mapped = 0;  // the mapping's length; 0 for a heap block
        };
        std::vector<Block> blocks;
        // The free part of the newest block.
        uintptr_t next = 0;
        uintptr_t end = 0;
    };

    Blocks* blocks_;
};
