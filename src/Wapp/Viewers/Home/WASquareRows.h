#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationController.h"
#include "src/View/VWViewCell.h"

// What the home lists share: a row's title (name, or number when the name
// is empty, digits Persian in a Persian interface), the icon tap that
// toggles name and number, rename and delete with its question.
namespace WASquareRows {

bool persian();
std::string shown(const std::string& text);
// The title of a row with this name and number.
std::string titleOf(const std::string& name, const std::string& number);
// The icon tap: with a name, shows the name when the number shows, else the number.
void toggle(VWViewCell& cell, const std::string& name, const std::string& number);
// The navigation stack home's screens go on.
std::shared_ptr<kv::ui::NavigationController> navigation();
// Pushes the rename dialog; `rename` gets the typed name.
void askName(const std::string& current, std::function<void(const std::string&)> rename);
// Asks before deleting; `remove` runs on Yes.
void askDelete(std::function<void()> remove);
// A long-press sheet: entries in order, the last one Cancel in the destructive style.
// The page keeps the entity the menu is for until an entry is picked.
std::shared_ptr<kv::ui::ActionSheet> sheet(const std::shared_ptr<kv::ui::ActionSheetDelegate>& delegate,
                                           const std::vector<const char*>& keys);

}  // namespace WASquareRows
