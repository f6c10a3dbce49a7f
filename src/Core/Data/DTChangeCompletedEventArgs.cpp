/*
 * Builds the record of a completed change. Both factories wrap the constructor in a shared_ptr,
 * the one-argument form leaving the verb empty. addChangedItem appends to the list that
 * ChangedItems copies out.
 */
#include "src/Core/Data/DTChangeCompletedEventArgs.h"

DTChangeCompletedEventArgs::DTChangeCompletedEventArgs(int32_t changeType, std::string verb)
    : changeType_(changeType), verb_(std::move(verb)) {}

std::shared_ptr<DTChangeCompletedEventArgs> DTChangeCompletedEventArgs::initWithChangeType(int32_t changeType) {
    return std::make_shared<DTChangeCompletedEventArgs>(changeType);
}

std::shared_ptr<DTChangeCompletedEventArgs> DTChangeCompletedEventArgs::initWithChangeType(int32_t changeType,
                                                                                           const std::string& verb) {
    return std::make_shared<DTChangeCompletedEventArgs>(changeType, verb);
}

// The item is moved in unchecked; nulls and duplicates are kept.
void DTChangeCompletedEventArgs::addChangedItem(kv::ObjectPtr item) { changedItems_.push_back(std::move(item)); }
