#pragma once

#include <deque>

#include "src/Core/Exchange/EXExchangeTask.h"

// The pending tasks, first in first out.
class EXExchangeTaskQueue : public kv::Object {
public:
    void enqueue(EXExchangeTaskPtr task) { _tasks.push_back(std::move(task)); }
    // The head, removed; none when empty.
    EXExchangeTaskPtr dequeue();
    // The head, kept; none when empty.
    EXExchangeTaskPtr peek() const { return _tasks.empty() ? nullptr : _tasks.front(); }
    bool isEmpty() const { return _tasks.empty(); }
    size_t count() const { return _tasks.size(); }
    void clear() { _tasks.clear(); }

private:
    std::deque<EXExchangeTaskPtr> _tasks;
};
