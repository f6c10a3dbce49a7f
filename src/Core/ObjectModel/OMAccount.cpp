/*
 * Builds the account's chooser item; the account must already be held by a shared_ptr.
 */
#include "src/Core/ObjectModel/OMAccount.h"

CETitleValuePtr OMAccount::titleValue() {
    auto item = CETitleValue::initWithTitle(Number(), kv::Value(shared_from_this()));
    item->setLabel(Name());
    return item;
}
