#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Decimal.h"
#include "src/Core/Utilitys/CETitleValue.h"

class OMCurrency;

// What the screens share: the display text of an amount, the lookups in the
// bundle's translator table and configuration dictionary (read on every
// call), and the clearing of the stored data.
class WAHelper {
public:
    // Grouped digits and the currency: Persian digits, the minus after the
    // digits and the currency's description in Persian; the code in English.
    // No currency: the home currency "IRR". The no-value amount reads
    // "NullValueRequiresUpdate" alone, without a currency.
    static std::string decorateAmount(const kv::Decimal& amount, const std::shared_ptr<OMCurrency>& currency);

    // The Value of the block's first entry with exactly that Title; "?" when none.
    static std::string translateFromBlock(const std::string& block, const std::string& title);
    // The block's entries, in file order.
    static std::vector<CETitleValuePtr> listOfTitleValueFromBlock(const std::string& block);
    // The Title of the block's first entry with exactly that Value; "" when none.
    static std::string itemTitleFromBlock(const std::string& block, const std::string& value);

    // The value stored under the key, as text; raises "InvalidConfigKey" for
    // a missing key.
    static std::string configValueAsStringForKey(const std::string& key);
    // The configuration keys the screens read.
    static const std::vector<std::string>& requiredConfigKeys();
    // Those of them the dictionary lacks (the start-up check).
    static std::vector<std::string> missingConfigKeys();
    // The start-up check: NO, with an "ERROR: " line naming the missing keys,
    // when the dictionary lacks any of them.
    static bool checkConfig();

    // Empties every stored table but the currency list, in one transaction.
    // When that fails nothing is cleared by it; then nothing of the stored
    // data stays in memory either, and the database file is recreated from
    // the seed as the fallback. YES when the stored data is gone, either
    // way; NO when the file still holds it.
    static bool clearDB();

    // Typed values that go into a command unescaped, each with the name of
    // its field as the customer reads it: a blank, "#", ":" or "," would split
    // or shift the command's words, a direction mark would show the value in
    // another order than it is sent. YES when every value can be sent;
    // otherwise an alert names the first field refused and the caller sends
    // nothing.
    static bool acceptsAsCommandValues(const std::vector<std::pair<std::string, std::string>>& fields);
    // Typed free text (sent escaped, or kept on the phone), each with the name
    // of its field: a direction or format control would show it in another
    // order than it is written, so that a payee's name could read as another.
    // YES when none holds one; otherwise an alert names the first field
    // refused and the caller goes no further.
    static bool acceptsAsText(const std::vector<std::pair<std::string, std::string>>& fields);
};
