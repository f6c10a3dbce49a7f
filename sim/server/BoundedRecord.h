#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace sim {

// A record of what the bank received, for tests to read, that keeps only the
// newest entries: at most so many, and at most so many bytes, so a long demo
// or a flood of large requests cannot grow it without end. Not locked: its
// owner holds its own lock around it. An entry tells its size by bytesHeld().
template <class T>
class BoundedRecord {
public:
    static constexpr size_t kDefaultEntries = 1000;
    static constexpr size_t kDefaultBytes = 16u << 20;

    void setLimits(size_t entries, size_t bytes) {
        maxEntries_ = entries;
        maxBytes_ = bytes;
        trim();
    }
    void add(T entry) {
        bytes_ += entry.bytesHeld();
        entries_.push_back(std::move(entry));
        trim();
    }
    // Oldest first.
    std::vector<T> entries() const { return {entries_.begin(), entries_.end()}; }
    void clear() {
        entries_.clear();
        bytes_ = 0;
    }

private:
    void trim() {
        while (!entries_.empty() && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
            bytes_ -= entries_.front().bytesHeld();
            entries_.pop_front();
        }
    }

    size_t maxEntries_ = kDefaultEntries;
    size_t maxBytes_ = kDefaultBytes;
    size_t bytes_ = 0;
    std::deque<T> entries_;
};

}  // namespace sim
