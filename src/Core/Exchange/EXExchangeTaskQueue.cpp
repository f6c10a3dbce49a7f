/*
 * Removes and returns the oldest task, or null when the queue is empty.
 */
#include "src/Core/Exchange/EXExchangeTaskQueue.h"

EXExchangeTaskPtr EXExchangeTaskQueue::dequeue() {
    if (_tasks.empty()) return nullptr;
    EXExchangeTaskPtr head = std::move(_tasks.front());
    _tasks.pop_front();
    return head;
}
