// The payment catalogue and service payments (preview, then payment by card).

#include <utility>

#include "j2c/DataObjects/DOPaymentParameters.h"
#include "j2c/DataObjects/DOPaymentPreview.h"
#include "j2c/DataObjects/DOPaymentServices.h"
#include "sim/bank/AnswerKit.h"
#include "sim/bank/BankAnswers.h"

namespace sim::bank {

namespace {

// Turns an entry that is not a dictionary into an empty one, so its keys all read as absent.
const kv::Dictionary& entryOf(const kv::Value& v) {
    static const kv::Dictionary empty;
    return v.isDictionary() ? v.dictionary() : empty;
}

// A missing key yields one shared empty value by reference. Callers can then ask isNumber, isText
// or asBool on the result without first checking whether the key is present.
const kv::Value& at(const kv::Dictionary& d, const char* key) {
    static const kv::Value none;
    auto it = d.find(key);
    return it == d.end() ? none : it->second;
}

kv::Value textAt(const kv::Dictionary& d, const char* key) {
    const kv::Value& v = at(d, key);
    if (v.isInteger()) return kv::Value(std::to_string(v.asInteger()));
    return v.isText() ? v : kv::Value();
}

// A missing or non-array value yields a static empty array. The loops over "Inputs", "Outputs",
// "Payments" and "Groups" then simply do nothing.
const kv::Array& listAt(const kv::Dictionary& d, const char* key) {
    static const kv::Array empty;
    const kv::Value& v = at(d, key);
    return v.isArray() ? v.array() : empty;
}

// An absent bound (nullopt) is kept apart from a given one, so a Min of 0 and no Min are different
// cases in ask. A given value is truncated to int16.
std::optional<int16_t> lengthAt(const kv::Dictionary& d, const char* key) {
    const kv::Value& v = at(d, key);
    return v.isNumber() ? std::optional<int16_t>(static_cast<int16_t>(v.asInteger())) : std::nullopt;
}

// Builds the client's view of one catalogue payment: its titles, its fixed price, its inputs with
// their length bounds and styles, and its outputs. Keys ending in "English" feed the foreign
// fields. A payment without a positive "FixAmount" is sent with 0, which means its amount is
// typed.
std::shared_ptr<DOPaymentDetail> paymentObject(const kv::Dictionary& p) {
    auto o = std::make_shared<DOPaymentDetail>();
    o->setId(textAt(p, "Id"));
    o->setTitle(textAt(p, "Title"));
    o->setForeignTitle(textAt(p, "TitleEnglish"));
    o->setDescription(textAt(p, "Description"));
    o->setForeignDescription(textAt(p, "DescriptionEnglish"));
    const kv::Value& fix = at(p, "FixAmount");
    o->setFixAmount(fix.isNumber() ? fix.asReal() : 0.0);
    std::vector<std::shared_ptr<DOInputParameters>> inputs;
    for (const kv::Value& v : listAt(p, "Inputs")) {
        const kv::Dictionary& d = entryOf(v);
        auto in = std::make_shared<DOInputParameters>();
        in->setId(textAt(d, "Id"));
        in->setTitle(textAt(d, "Title"));
        in->setForeignTitle(textAt(d, "TitleEnglish"));
        in->setIsProtected(at(d, "Protected").asBool());
        // The style is set only when the entry lists at least one style. Otherwise the field is
        // left as the data object has it.
        if (!listAt(d, "Styles").empty()) in->setInputStyle(kv::Value(listAt(d, "Styles")));
        // Length bounds that are missing or not numbers are sent as 0.
        in->setMaxValueLength(lengthAt(d, "Max").value_or(0));
        in->setMinValueLength(lengthAt(d, "Min").value_or(0));
        inputs.push_back(in);
    }
    o->setInputParameters(inputs);
    std::vector<std::shared_ptr<DOOutputParameters>> outputs;
    for (const kv::Value& v : listAt(p, "Outputs")) {
        const kv::Dictionary& d = entryOf(v);
        auto out = std::make_shared<DOOutputParameters>();
        out->setId(textAt(d, "Id"));
        out->setTitle(textAt(d, "Title"));
        out->setForeignTitle(textAt(d, "TitleEnglish"));
        out->setIsProtected(at(d, "Protected").asBool());
        outputs.push_back(out);
    }
    o->setOutputParameters(outputs);
    return o;
}

// Converts a group and, recursively, its subgroups. Each group keeps its payments before its
// children.
std::shared_ptr<DOPaymentService> groupObject(const kv::Dictionary& g, int depth) {
    auto o = std::make_shared<DOPaymentService>();
    o->setId(textAt(g, "Id"));
    o->setTitle(textAt(g, "Title"));
    o->setForeignTitle(textAt(g, "TitleEnglish"));
    std::vector<std::shared_ptr<DOPaymentDetail>> payments;
    for (const kv::Value& p : listAt(g, "Payments")) payments.push_back(paymentObject(entryOf(p)));
    o->setPayments(payments);
    std::vector<std::shared_ptr<DOPaymentService>> children;
    // Groups at depths 0 to 16 are sent, 17 levels in all. The children of a depth-16 group are
    // dropped, so deeper nesting is cut off rather than followed without end.
    if (depth < 16) {
        for (const kv::Value& child : listAt(g, "Groups")) children.push_back(groupObject(entryOf(child), depth + 1));
    }
    o->setChildGroupPayments(children);
    return o;
}

// Searches depth-first, checking a group's own payments before its subgroups and earlier groups
// before later ones. When two entries share an id, the first in that order wins. It reaches the
// same 17 levels that groupObject sends, so every payment the catalogue shows can be found.
const kv::Dictionary* findPayment(const kv::Array& groups, const std::string& id, int depth = 0) {
    if (depth > 16) return nullptr;
    for (const kv::Value& g : groups) {
        for (const kv::Value& p : listAt(entryOf(g), "Payments")) {
            // The pointer returned points into the bank's payment catalogue. It stays valid only
            // while that catalogue is not changed.
            if (textAt(entryOf(p), "Id") == kv::Value(id)) return &entryOf(p);
        }
        if (const kv::Dictionary* found = findPayment(listAt(entryOf(g), "Groups"), id, depth + 1)) return found;
    }
    return nullptr;
}

// A payment asked for: the catalogue entry, the values typed for its inputs
// (in the catalogue's order), the values the bank fills in from what it
// holds for the customer, and the amount to pay.
struct Asked {
    // Points into the bank's catalogue, and is null only when failure is set.
    const kv::Dictionary* payment = nullptr;
    // Each pair holds a copy of the input's catalogue entry and the value typed for it. The value
    // is empty when nothing was typed for that input.
    std::vector<std::pair<kv::Dictionary, std::string>> values;
    std::vector<std::pair<kv::Dictionary, std::string>> held;
    double amount = 0;
    // Set at the first check that fails. Once it is set, amount and the lists may be incomplete
    // and must not be used.
    std::optional<ExchangeReply> failure;
};

// The outputs the bank fills in itself, from the customer's entry ("FromCustomer"
// names its key): a fixed-price top-up asks nothing and tops up the mobile
// number the bank holds. A customer without that value cannot buy the item.
bool fillHeld(Asked& a, const CommandContext& c) {
    // Only outputs whose "FromCustomer" is text are filled in. Every other output is skipped here
    // and does not appear among the held values.
    for (const kv::Value& v : listAt(*a.payment, "Outputs")) {
        const kv::Dictionary& out = entryOf(v);
        const kv::Value& key = at(out, "FromCustomer");
        if (!key.isText()) continue;
        // A command without a customer record reads every key as empty, so any payment with such
        // an output fails for it.
        const kv::Value value = c.customer ? textAt(c.customer->record, key.asText().c_str()) : kv::Value();
        // An empty value counts as missing. The first missing output fails the whole payment.
        if (!value.isText() || value.asText().empty()) return false;
        a.held.emplace_back(out, value.asText());
    }
    return true;
}

// args[first] is the payment id, then up to five pairs of input id and value.
Asked ask(const DemoBank& bank, const CommandContext& c, const std::vector<std::string>& args, size_t first) {
    Asked a;
    // At least the payment id must be there. The input pairs are optional.
    if (args.size() < first + 1) {
        a.failure = failure(Dispatcher::kBadCommand);
        return a;
    }
    a.payment = findPayment(bank.paymentCatalogue, args[first]);
    if (!a.payment) {
        a.failure = failure(errors::kPaymentNotFound);
        return a;
    }
    std::map<std::string, std::string> typed;
    // Reads the pairs that follow the id. A trailing argument without a value is ignored, a pair
    // whose id is "null" is skipped, and a later pair overwrites an earlier one with the same id.
    // For example, "P1 num 123 null null" gives {num: 123}.
    for (size_t i = first + 1; i + 1 < args.size(); i += 2) {
        if (args[i] != "null") typed[args[i]] = args[i + 1];
    }
    std::optional<double> typedAmount;
    for (const kv::Value& v : listAt(*a.payment, "Inputs")) {
        const kv::Dictionary& in = entryOf(v);
        const std::string id = textAt(in, "Id").asText();
        auto it = typed.find(id);
        // Inputs that were not typed are checked as empty text, so a left-out input with a Min of
        // 1 fails.
        const std::string value = it == typed.end() ? std::string() : it->second;
        const auto min = lengthAt(in, "Min"), max = lengthAt(in, "Max");
        // Length is measured in bytes of the value. Min applies whenever it is given, while a Max
        // of 0 or less means no upper limit. With Min 4 and Max 0, "12" fails and any longer value
        // passes.
        if ((min && static_cast<int>(value.size()) < *min) ||
            (max && *max > 0 && static_cast<int>(value.size()) > *max)) {
            a.failure = failure(errors::kPaymentParameters);
            return a;
        }
        // If several inputs are marked as the amount, the value of the last one counts.
        if (at(in, "IsAmount").asBool()) typedAmount = amountOf(value);
        a.values.emplace_back(in, value);
    }
    if (!fillHeld(a, c)) {
        a.failure = failure(errors::kPaymentParameters);
        return a;
    }
    // A positive fixed price wins over any typed amount: with FixAmount 50,000 and 70,000 typed,
    // 50,000 is paid. With no fixed price and no amount input, the request fails.
    const kv::Value& fix = at(*a.payment, "FixAmount");
    if (fix.isNumber() && fix.asReal() > 0) {
        a.amount = fix.asReal();
    } else if (typedAmount) {
        a.amount = *typedAmount;
    } else {
        a.failure = failure(errors::kPaymentAmount);
    }
    return a;
}

// What the bank gives back: the typed values but the protected ones (a
// password of the paid account is taken, never repeated), then the values it
// filled in itself.
std::vector<std::shared_ptr<DOPaymentParameter>> linesOf(const Asked& a) {
    std::vector<std::shared_ptr<DOPaymentParameter>> lines;
    const auto add = [&lines](const kv::Dictionary& parameter, const std::string& value) {
        // Protected parameters are left out of the answer entirely.
        if (at(parameter, "Protected").asBool()) return;
        auto line = std::make_shared<DOPaymentParameter>();
        line->setId(textAt(parameter, "Id"));
        line->setTitle(textAt(parameter, "Title"));
        line->setForeignTitle(textAt(parameter, "TitleEnglish"));
        line->setValue(value);
        lines.push_back(line);
    };
    // Typed values come first, in the catalogue's input order, followed by the held values in
    // output order.
    for (const auto& [input, value] : a.values) add(input, value);
    for (const auto& [output, value] : a.held) add(output, value);
    return lines;
}

ExchangeReply paymentServices(DemoBank& bank, CommandContext&) {
    auto answer = successful<DOPaymentServices>();
    std::vector<std::shared_ptr<DOPaymentService>> groups;
    // Each top-level group is converted starting at depth 0.
    for (const kv::Value& g : bank.paymentCatalogue) groups.push_back(groupObject(entryOf(g), 0));
    answer->setPaymentServices(groups);
    return reply(*answer);
}

// "PAYMENTPREVIEW PaymentId PRM0 VAL0 ... PRM4 VAL4": the price to pay.
ExchangeReply paymentPreview(DemoBank& bank, CommandContext& c) {
    // The preview reads its arguments from index 0 and changes nothing in the bank.
    Asked a = ask(bank, c, argumentsOf(c), 0);
    if (a.failure) return *a.failure;
    auto answer = successful<DOPaymentPreview>();
    answer->setTitle(textAt(*a.payment, "Title"));
    answer->setForeignTitle(textAt(*a.payment, "TitleEnglish"));
    answer->setAmount(a.amount);
    answer->setInputParameters(linesOf(a));
    return reply(*answer);
}

// "PAYMENT PIN PAN CVV ExpiresAt PaymentId PRM0 VAL0 ...": pays by card.
ExchangeReply payment(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // Arguments 0 to 3 are the card's PIN, PAN, CVV and expiry, checked by checkCard. The payment
    // part starts at index 4.
    auto check = checkCard(bank, c, args, 0);
    if (check.failure) return *check.failure;
    Asked a = ask(bank, c, args, 4);
    if (a.failure) return *a.failure;
    // The balance is checked only after the payment is resolved, so an unknown id or bad inputs
    // are reported before a lack of money.
    if (check.card->balance < a.amount) return failure(errors::kInsufficientFunds);
    const std::string title = textAt(*a.payment, "Title").asText();
    // The card is debited before the answer is built. The reference number is drawn afterwards,
    // only for a payment that went through.
    bank.debit(*check.card, a.amount, "پرداخت " + title);
    auto answer = successful<DOPaymentParameters>();
    answer->setPaymentParameters(linesOf(a));
    answer->setReferenceNum(std::to_string(bank.nextReference()));
    answer->setPaymentTitle(title);
    answer->setPaymentForeignTitle(textAt(*a.payment, "TitleEnglish"));
    // The amount is sent here as text from amountText, while the preview sends it as a number.
    answer->setAmount(amountText(a.amount));
    return reply(*answer);
}

}  // namespace

void registerPaymentAnswers(Dispatcher& dispatcher, const Bank& bank) {
    // PAYMENTPREVIEW declares 11 arguments, the id and five input pairs. PAYMENT declares 15,
    // adding the four card fields in front of them.
    static const AnswerRow rows[] = {
        {"PAYMENTSERVICES", 0, paymentServices},
        {"PAYMENTPREVIEW", 11, paymentPreview},
        {"PAYMENT", 15, payment},
    };
    registerAnswers(dispatcher, bank, rows);
}

}  // namespace sim::bank
