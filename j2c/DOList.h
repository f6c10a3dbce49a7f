#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

// A typed view of a list field of a data object: none (no list on the wire)
// or a list of element objects. Copies share the list.
template <class E>
class DOList {
public:
    DOList() = default;
    explicit DOList(kv::Value list) : list_(std::move(list)) {}

    // False when the field holds no list at all (none), true for an empty list.
    bool exists() const { return list_.isArray(); }
    explicit operator bool() const { return exists(); }
    size_t size() const { return list_.isArray() ? list_.array().size() : 0; }
    bool empty() const { return size() == 0; }
    // The element at index i, or none when i is past the end.
    std::shared_ptr<E> operator[](size_t i) const {
        return i < size() ? list_.array()[i].template objectAs<E>() : nullptr;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<E>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::shared_ptr<E>;
        const_iterator() = default;
        explicit const_iterator(kv::Array::const_iterator it) : it_(it) {}
        std::shared_ptr<E> operator*() const { return it_->template objectAs<E>(); }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++it_;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.it_ == b.it_; }
    private:
        kv::Array::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(list_.array().begin()); }
    const_iterator end() const { return const_iterator(list_.array().end()); }

    std::vector<std::shared_ptr<E>> toVector() const {
        std::vector<std::shared_ptr<E>> out;
        for (auto e : *this) out.push_back(std::move(e));
        return out;
    }

    // The stored value: none or an array of objects.
    const kv::Value& value() const { return list_; }

private:
    kv::Value list_;
};
