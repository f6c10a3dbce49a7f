#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/Core/Data/DTChangeType.h"
#include "src/Core/Data/DTStorage.h"

// The record of a completed change, handed to every change handler of a notice.
class DTChangeCompletedEventArgs : public kv::Object {
public:
    explicit DTChangeCompletedEventArgs(int32_t changeType, std::string verb = "");

    static std::shared_ptr<DTChangeCompletedEventArgs> initWithChangeType(int32_t changeType);
    static std::shared_ptr<DTChangeCompletedEventArgs> initWithChangeType(int32_t changeType, const std::string& verb);

    int32_t ChangeType() const { return changeType_; }
    const std::string& Verb() const { return verb_; }
    void setVerb(const std::string& verb) { verb_ = verb; }

    // A copy: items added later do not show in a list already read.
    std::vector<kv::ObjectPtr> ChangedItems() const { return changedItems_; }
    void addChangedItem(kv::ObjectPtr item);
    // Room for that many more items, so a long answer's are listed without
    // the list growing again and again.
    void reserveChangedItems(size_t more) { changedItems_.reserve(changedItems_.size() + more); }

    // Writable when the answer was stored; else why the phone could not keep
    // it: it is then shown as the bank sent it, for as long as the app runs.
    DTStorage NotStored() const { return notStored_; }
    void setNotStored(DTStorage storage) { notStored_ = storage; }

    const kv::Value& Tag() const { return tag_; }
    void setTag(const kv::Value& tag) { tag_ = tag; }

private:
    int32_t changeType_;
    std::string verb_;
    std::vector<kv::ObjectPtr> changedItems_;
    kv::Value tag_;
    DTStorage notStored_ = DTStorage::Writable;
};

using DTChangeCompletedEventArgsPtr = std::shared_ptr<DTChangeCompletedEventArgs>;
