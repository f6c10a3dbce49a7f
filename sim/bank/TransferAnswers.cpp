// Transfers, loan instalments and bill payments: the execute answers that
// hand out a request id, and the confirmations ("tar" with codes, "ar"
// without) that move the money.

#include <cmath>

#include "j2c/DataObjects/DOCardBillPayment.h"
#include "j2c/DataObjects/DOCardTransaction.h"
#include "j2c/DataObjects/DODepositTransfer.h"
#include "j2c/DataObjects/DOIbanTransfer.h"
#include "j2c/DataObjects/DOPayLoan.h"
#include "j2c/DataObjects/DOTransferConstraint.h"
#include "sim/bank/AnswerKit.h"
#include "sim/bank/BankAnswers.h"

namespace sim::bank {

namespace {

// The service ids of the transfer limits.
constexpr int64_t kOwnTransfer = 484848;
constexpr int64_t kTransfer = 48;
constexpr int64_t kAch = 134;
constexpr int64_t kRtgs = 112;
// Transfers and standing orders each have one id for moves between the customer's own deposits and
// another for moves to other people's deposits. executeDepositTransfer chooses between them by the
// owner of the target.
constexpr int64_t kOwnStandingOrder = 525252;
constexpr int64_t kStandingOrder = 52;

// Which codes a confirmation needs.
struct Demand {
    // Set a field to make the confirmation require that code. A code that is not demanded is never
    // compared.
    bool secondPassword = false;
    bool oneTimePassword = false;
};

// "tar" arguments after the request id: PIN Ticket OTP ("null" when empty).
std::optional<ExchangeReply> checkCodes(DemoBank& bank, size_t owner, Demand demand,
                                        const std::vector<std::string>& args) {
    const Codes& codes = bank.codesFor(owner);
    // The second password is args[0], the PIN. The Ticket in args[1] is never compared. A missing
    // argument fails only when its code is demanded.
    if (demand.secondPassword && (args.empty() || args[0] != codes.secondPassword)) {
        return failure(errors::kBadSecondPassword);
    }
    if (demand.oneTimePassword && (args.size() < 3 || args[2] != codes.oneTimePassword)) {
        return failure(errors::kBadOneTimePassword);
    }
    return std::nullopt;
}

// A service with no limit entry is not checked. Otherwise the amount must lie within minimum and
// maximum and not exceed what remains today or this month. With maximum 50,000,000 and 10,000,000
// left today, 12,000,000 fails.
std::optional<ExchangeReply> checkLimit(DemoBank& bank, int64_t serviceId, double amount) {
    const TransferLimit* limit = bank.limit(serviceId);
    if (!limit) return std::nullopt;
    if (amount < limit->minimum || amount > limit->maximum || amount > limit->today || amount > limit->month) {
        return failure(errors::kOutOfLimits);
    }
    return std::nullopt;
}

// Called only after money has moved, so a failed or unconfirmed request leaves the remaining
// amounts as they were.
void useLimit(DemoBank& bank, int64_t serviceId, double amount) {
    if (TransferLimit* limit = bank.limit(serviceId)) {
        limit->today -= amount;
        limit->month -= amount;
    }
}

// The customer's deposit that pays, with enough money; or the failure.
struct Payer {
    Deposit* deposit = nullptr;
    std::optional<ExchangeReply> failure;
};
// The checks run in this order and the first one that fails is reported. With an amount of 0, only
// existence and ownership can fail, unless the available balance is below zero.
Payer payer(DemoBank& bank, size_t owner, const std::string& number, double amount) {
    Payer p;
    Deposit* d = bank.deposit(number);
    if (!d) {
        p.failure = failure(errors::kDepositNotFound);
    } else if (d->owner != owner) {
        p.failure = failure(errors::kNotYours);
    } else if (d->available() < amount) {
        p.failure = failure(errors::kInsufficientFunds);
    } else {
        p.deposit = d;
    }
    return p;
}

// "IR" and 24 digits whose check digits are right, as any bank checks an
// IBAN before it takes money for it: moved round by four characters, with
// "I" as 18 and "R" as 27, the number leaves 1 when divided by 97.
bool isValidIban(const std::string& iban) {
    // The IBAN must be exactly 26 characters: "IR" followed by 24 digits.
    if (iban.size() != 26 || iban.rfind("IR", 0) != 0) return false;
    for (size_t i = 2; i < iban.size(); ++i) {
        if (iban[i] < '0' || iban[i] > '9') return false;
    }
    int rest = 0;
    // Builds the 22 digits after the check digits, then 1827 for the letters, then the two check
    // digits. Taking the remainder after each digit keeps the value below 970, so the 28-digit
    // number never overflows an int.
    for (char c : iban.substr(4) + "1827" + iban.substr(2, 2)) rest = (rest * 10 + (c - '0')) % 97;
    return rest == 1;
}

Deposit* depositWithIban(DemoBank& bank, const std::string& iban) {
    for (Deposit& d : bank.deposits) {
        if (d.iban == iban) return &d;
    }
    return nullptr;
}

// Unreadable, zero, negative, or 9e15 and above give 0. This keeps the id within what a double
// holds as a whole number and what int64_t can take.
int64_t requestIdOf(const std::string& text) {
    auto v = boundOf(text);
    return v && *v > 0 && *v < 9e15 ? static_cast<int64_t>(*v) : 0;
}

// A deposit-to-deposit transfer now ("at") or a standing order ("AUTOTRANSFER").
struct DepositTransfer {
    // Source and target are deposit numbers. serviceId is chosen in executeDepositTransfer. count,
    // startsAt, termSize and termType are used only for a standing order.
    std::string source;
    std::string target;
    double amount = 0;
    int64_t serviceId = 0;
    bool standing = false;
    int64_t count = 0;
    std::string startsAt;
    std::string termSize;
    std::string termType;
};

// The days, weeks or months between an order's runs; at least one.
int64_t termSizeOf(const DepositTransfer& t) {
    // A size that is missing, unreadable or below 1 gives 1. A fractional size is truncated, so
    // "2.5" gives 2.
    const auto size = boundOf(t.termSize);
    return size && *size >= 1 ? static_cast<int64_t>(*size) : 1;
}

// A number in Persian digits, as the bank's Persian texts write it.
std::string persianNumber(int64_t n) {
    // Each ASCII digit is replaced by its Persian digit. Other characters pass unchanged, so -12
    // keeps its minus sign.
    static const char* const digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string out;
    for (char c : std::to_string(n)) out += c >= '0' && c <= '9' ? digits[c - '0'] : std::string(1, c);
    return out;
}

// What the bank writes on an order it registers, as its clerks would: how
// often it runs and how many times ("هر ۱ ماه، ۱۲ بار").
std::string noteOfOrder(const DepositTransfer& t) {
    // "D" and "W" pick the day and week words. Any other term type, including an empty one, is
    // written as months.
    const char* unit = t.termType == "D" ? "روز" : t.termType == "W" ? "هفته" : "ماه";
    return "هر " + persianNumber(termSizeOf(t)) + " " + unit + "، " + persianNumber(t.count) + " بار";
}

ExchangeReply confirmDepositTransfer(DemoBank& bank, size_t owner, const DepositTransfer& t,
                                     const std::vector<std::string>& codes) {
    // Only the second password is demanded for deposit transfers.
    if (auto bad = checkCodes(bank, owner, {true, false}, codes)) return *bad;
    auto done = successful<DODepositTransfer>();
    done->setUserId(static_cast<int64_t>(owner) + 1);
    done->setSourceDeposit(t.source);
    done->setDestinationDeposit(t.target);
    done->setAmount(t.amount);
    // A standing order moves no money when it is confirmed. It is only registered, with an active
    // status, for later runs, and no limit is consumed.
    if (t.standing) {
        StandingOrder order;
        order.serial = std::to_string(bank.nextSerial());
        order.owner = owner;
        order.source = t.source;
        order.target = t.target;
        order.note = noteOfOrder(t);
        order.amount = t.amount;
        order.registeredMillis = DemoBank::nowMillis();
        // An unreadable start day makes the order start at its registration time.
        order.startMillis = dayOf(t.startsAt).value_or(order.registeredMillis);
        order.status = "ACTIVE";
        order.total = t.count;
        order.runsByClock = true;
        order.termSize = termSizeOf(t);
        order.termType = t.termType;
        bank.standingOrders.push_back(std::move(order));
    } else {
        // The payer and the target are checked again at confirmation, because balances or deposits
        // may have changed since the execute.
        Payer p = payer(bank, owner, t.source, t.amount);
        if (p.failure) return *p.failure;
        Deposit* target = bank.deposit(t.target);
        if (!target) return failure(errors::kDestinationNotFound);
        // The same amount is debited from the source and credited to the target, and only then is
        // the limit consumed.
        bank.debit(*p.deposit, t.amount, "انتقال به سپرده " + t.target);
        bank.credit(*target, t.amount, "انتقال از سپرده " + t.source);
        useLimit(bank, t.serviceId, t.amount);
    }
    // A reference number is drawn only on success. Every failure above returns before it.
    done->setReferralNumber(std::to_string(bank.nextReference()));
    return reply(*done);
}

ExchangeReply executeDepositTransfer(DemoBank& bank, const CommandContext& c, DepositTransfer t) {
    const size_t owner = ownerOf(c);
    // A standing order is checked with an amount of 0, so it can be registered from a deposit that
    // does not yet hold the amount. Ownership is still required.
    Payer p = payer(bank, owner, t.source, t.standing ? 0 : t.amount);
    if (p.failure) return *p.failure;
    const Deposit* target = bank.deposit(t.target);
    // A transfer to the paying deposit itself is reported as destination not found.
    if (!target || target == p.deposit) return failure(errors::kDestinationNotFound);
    if (target->currency != p.deposit->currency) return failure(errors::kCurrencyMismatch);
    const bool own = target->owner == owner;
    // Example: a transfer now to another customer's deposit uses kTransfer, and a standing order
    // between two of one's own deposits uses kOwnStandingOrder.
    t.serviceId = t.standing ? (own ? kOwnStandingOrder : kStandingOrder) : (own ? kOwnTransfer : kTransfer);
    if (auto out = checkLimit(bank, t.serviceId, t.amount)) return *out;

    auto answer = successful<DODepositTransfer>();
    answer->setSecondPasswordConstraint(true);
    answer->setUserId(static_cast<int64_t>(owner) + 1);
    answer->setSourceDeposit(t.source);
    answer->setDestinationDeposit(t.target);
    answer->setAmount(t.amount);
    answer->setDestinationDepositOwner(bank.ownerName(target->owner));
    // The lambda keeps a raw pointer to the bank and a copy of t. The pending request therefore
    // relies on the bank outliving it, and is not affected by anything that happens to this call's
    // arguments.
    DemoBank* b = &bank;
    // "tar" is the confirmation word this request answers to. An "ar" confirmation with the same
    // id does not find it. The null confirm is filled in on the next line.
    PendingRequest pending{"tar", owner, nullptr};
    pending.confirm = [b, owner, t](const std::vector<std::string>& codes) {
        return confirmDepositTransfer(*b, owner, t, codes);
    };
    // The id that remember returns is what the client sends back in "tar".
    answer->setRequestId(bank.remember(std::move(pending)));
    return reply(*answer);
}

// An ACH or RTGS transfer asked for, moved when it is confirmed.
struct IbanTransfer {
    size_t owner = 0;
    std::string iban;
    std::string source;
    double amount = 0;
    int64_t serviceId = 0;
};

ExchangeReply confirmIbanTransfer(DemoBank& bank, const IbanTransfer& t, const std::vector<std::string>& codes) {
    // IBAN transfers demand both the second password and the one-time password.
    if (auto bad = checkCodes(bank, t.owner, {true, true}, codes)) return *bad;
    Payer p = payer(bank, t.owner, t.source, t.amount);
    if (p.failure) return *p.failure;
    // The source is debited whatever the IBAN's owner. A credit follows only when a deposit of
    // this bank carries that IBAN.
    bank.debit(*p.deposit, t.amount, "انتقال به شبا " + t.iban);
    if (Deposit* target = depositWithIban(bank, t.iban)) {
        bank.credit(*target, t.amount, "واریز از سپرده " + t.source);
    }
    useLimit(bank, t.serviceId, t.amount);
    auto done = successful<DOIbanTransfer>();
    done->setReferenceId(std::to_string(bank.nextReference()));
    done->setDestinationIbanNumber(t.iban);
    done->setSourceDeposit(t.source);
    // The amount is sent rounded to a whole number: 1500.6 is reported as 1501.
    done->setAmount(std::llround(t.amount));
    done->setStatus("DONE");
    return reply(*done);
}

// ACH ("achTransfer") and RTGS ("RT") transfers to an IBAN.
ExchangeReply executeIbanTransfer(DemoBank& bank, const CommandContext& c, const std::string& amountText,
                                  const std::string& iban, const std::string& source, int64_t serviceId) {
    const size_t owner = ownerOf(c);
    auto amount = amountOf(amountText);
    if (!amount) return failure(errors::kBadAmount);
    // The amount and the IBAN are checked before the deposit and the limit, so a malformed IBAN is
    // reported even when the deposit is not the customer's.
    if (!isValidIban(iban)) return failure(errors::kInvalidIban);
    Payer p = payer(bank, owner, source, *amount);
    if (p.failure) return *p.failure;
    if (auto out = checkLimit(bank, serviceId, *amount)) return *out;

    auto answer = successful<DOIbanTransfer>();
    answer->setSecondPasswordConstraint(true);
    answer->setOtpConstraint(true);
    answer->setDestinationIbanNumber(iban);
    answer->setSourceDeposit(source);
    answer->setAmount(std::llround(*amount));
    answer->setStatus("REGISTERED");
    DemoBank* b = &bank;
    const IbanTransfer t{owner, iban, source, *amount, serviceId};
    PendingRequest pending{"tar", owner, nullptr};
    pending.confirm = [b, t](const std::vector<std::string>& codes) { return confirmIbanTransfer(*b, t, codes); };
    answer->setRequestId(bank.remember(std::move(pending)));
    return reply(*answer);
}

ExchangeReply transferLimit(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    auto id = boundOf(args[0]);
    // A service id that is not a number gives no limit and so reports an unknown service.
    const TransferLimit* limit = id ? bank.limit(static_cast<int64_t>(*id)) : nullptr;
    if (!limit) return failure(errors::kUnknownService);
    auto answer = successful<DOTransferConstraint>();
    answer->setMinTransferAmount(limit->minimum);
    answer->setMaxTransferAmount(limit->maximum);
    answer->setRemainingToday(limit->today);
    answer->setRemainingThisMonth(limit->month);
    answer->setServiceId(limit->serviceId);
    return reply(*answer);
}

// "at Amount TargetDeposit SourceDeposit"
ExchangeReply depositTransfer(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    auto amount = amountOf(args[0]);
    if (!amount) return failure(errors::kBadAmount);
    // The command sends the amount, then the target, then the source. The braces fill source,
    // target, amount, so args[2] and args[1] are swapped here.
    return executeDepositTransfer(bank, c, {args[2], args[1], *amount});
}

// "AUTOTRANSFER Amount TermSize Count StartsAt TermType Source Target"
ExchangeReply standingOrder(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    auto amount = amountOf(args[0]);
    auto count = boundOf(args[2]);
    if (!amount) return failure(errors::kBadAmount);
    DepositTransfer t{args[5], args[6], *amount};
    t.standing = true;
    t.termSize = args[1];
    // A count that is missing, unreadable or not positive becomes 1. A fractional count is
    // truncated.
    t.count = count && *count > 0 ? static_cast<int64_t>(*count) : 1;
    t.startsAt = args[3];
    t.termType = args[4];
    return executeDepositTransfer(bank, c, t);
}

// "RT Amount IBAN NameFrst NameLast Telphone Deposit"
ExchangeReply rtgsTransfer(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // The names and phone number in args[2] to args[4] are not used. The paying deposit is
    // args[5].
    return executeIbanTransfer(bank, c, args[0], args[1], args[5], kRtgs);
}

// "achTransfer Amount IBAN Name Deposit"
ExchangeReply achTransfer(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // The name in args[2] is not used. The paying deposit is args[3].
    return executeIbanTransfer(bank, c, args[0], args[1], args[3], kAch);
}

// A card transfer asked for, moved when it is confirmed.
struct CardTransfer {
    size_t owner = 0;
    std::string pan;
    std::string target;
    double amount = 0;
};

ExchangeReply confirmCardTransfer(DemoBank& bank, const CardTransfer& t) {
    Card* source = bank.card(t.pan);
    // "ar" confirmations carry no codes, so none are checked. The source card's balance is checked
    // again, and a card that no longer exists is reported as insufficient funds.
    if (!source || source->balance < t.amount) return failure(errors::kInsufficientFunds);
    bank.debit(*source, t.amount, "انتقال به " + t.target);
    // The target is tried as a card first and then as a deposit, in the same order cardTransfer
    // used.
    if (Card* card = bank.card(t.target)) {
        bank.credit(*card, t.amount, "انتقال از کارت " + t.pan);
    } else if (Deposit* deposit = bank.deposit(t.target)) {
        bank.credit(*deposit, t.amount, "انتقال از کارت " + t.pan);
    }
    auto done = successful<DOCardTransaction>();
    done->setUserId(static_cast<int64_t>(t.owner) + 1);
    done->setDestinationDeposit(t.target);
    done->setAmount(t.amount);
    done->setReferenceNumber(bank.nextReference());
    return reply(*done);
}

// "tr PIN Amount SourcePAN CVV ExpiresAt Target": the target is a card or a deposit.
ExchangeReply cardTransfer(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // checkCard expects PIN, PAN, CVV and expiry in a row. In "tr" the amount sits between the PIN
    // and the PAN, so those four are gathered into a new vector.
    auto check = checkCard(bank, c, {args[0], args[2], args[3], args[4]}, 0);
    if (check.failure) return *check.failure;
    auto amount = amountOf(args[1]);
    if (!amount) return failure(errors::kBadAmount);
    if (check.card->balance < *amount) return failure(errors::kInsufficientFunds);
    const std::string target = args[5];
    size_t targetOwner = 0;
    // A card target that is the paying card itself falls through to the deposit lookup, and fails
    // unless a deposit has that number.
    if (const Card* card = bank.card(target); card && card != check.card) {
        targetOwner = card->owner;
    } else if (const Deposit* deposit = bank.deposit(target)) {
        targetOwner = deposit->owner;
    } else {
        return failure(errors::kDestinationNotFound);
    }
    const size_t owner = ownerOf(c);
    auto answer = successful<DOCardTransaction>();
    answer->setUserId(static_cast<int64_t>(owner) + 1);
    answer->setDestinationDeposit(target);
    answer->setAmount(*amount);
    answer->setOwner(bank.ownerName(targetOwner));
    DemoBank* b = &bank;
    const CardTransfer t{owner, check.card->pan, target, *amount};
    PendingRequest pending{"ar", owner, nullptr};
    pending.confirm = [b, t](const std::vector<std::string>&) { return confirmCardTransfer(*b, t); };
    answer->setRequestId(bank.remember(std::move(pending)));
    return reply(*answer);
}

// A loan instalment asked for, paid when it is confirmed.
struct LoanPayment {
    size_t owner = 0;
    std::string number;
    std::string source;
    double amount = 0;
};

ExchangeReply confirmLoanPayment(DemoBank& bank, const LoanPayment& l) {
    Payer p = payer(bank, l.owner, l.source, l.amount);
    if (p.failure) return *p.failure;
    Loan* loan = bank.loan(l.number);
    if (!loan) return failure(errors::kLoanNotFound);
    bank.debit(*p.deposit, l.amount, "پرداخت قسط تسهیلات " + l.number);
    // Each whole instalment paid settles the oldest one due.
    int instalments = loan->instalment > 0 ? static_cast<int>(l.amount / loan->instalment) : 0;
    // Only whole instalments count: with an instalment of 300,000, paying 750,000 settles 2 and
    // the remaining 150,000 settles nothing. Matured instalments go first, and the loop stops
    // early once nothing is unpaid.
    for (; instalments > 0 && (loan->maturedUnpaid > 0 || loan->immatureUnpaid > 0); --instalments) {
        if (loan->maturedUnpaid > 0) {
            --loan->maturedUnpaid;
        } else {
            --loan->immatureUnpaid;
        }
        ++loan->paid;
    }
    // The delay is cleared once no matured instalment is unpaid. The loan is settled once no
    // instalment of either kind is left.
    if (loan->maturedUnpaid == 0) loan->delayDays = 0;
    if (loan->maturedUnpaid == 0 && loan->immatureUnpaid == 0) loan->status = "SETTLED";
    auto done = successful<DOPayLoan>();
    done->setDocumentNumber(std::to_string(bank.nextReference()));
    done->setDocumentTitle("پرداخت قسط");
    done->setLoanNumber(l.number);
    done->setPrice(l.amount);
    return reply(*done);
}

// "LP Amount Loan SourceDeposit": without a deposit the loan's own paying
// deposit pays. The loan screen asks the customer for no codes, so the bank
// demands none: the confirmation ("tar" with "null" codes) is accepted
// whatever codes it carries.
ExchangeReply loanPayment(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // With only two arguments an empty source is appended, so args[2] exists and the loan's own
    // paying deposit is used.
    if (args.size() == 2) args.push_back("");
    auto amount = amountOf(args[0]);
    if (!amount) return failure(errors::kBadAmount);
    const Loan* loan = bank.loan(args[1]);
    if (!loan) return failure(errors::kLoanNotFound);
    const std::string source = args[2].empty() ? loan->paymentDeposit : args[2];
    const size_t owner = ownerOf(c);
    // The payer is checked here and checked again in confirmLoanPayment with the same amount.
    Payer p = payer(bank, owner, source, *amount);
    if (p.failure) return *p.failure;
    auto answer = successful<DOPayLoan>();
    answer->setLoanNumber(loan->number);
    answer->setPrice(*amount);
    DemoBank* b = &bank;
    const LoanPayment l{owner, loan->number, source, *amount};
    PendingRequest pending{"tar", owner, nullptr};
    pending.confirm = [b, l](const std::vector<std::string>&) { return confirmLoanPayment(*b, l); };
    answer->setRequestId(bank.remember(std::move(pending)));
    return reply(*answer);
}

// A bill payment by card asked for, paid when it is confirmed.
struct BillPayment {
    size_t owner = 0;
    std::string pan;
    std::string billingId;
    std::string paymentId;
};

// The whole list is scanned, so when several bills share both ids the last one wins.
UtilityBill* billOf(DemoBank& bank, const std::string& billingId, const std::string& paymentId) {
    UtilityBill* bill = nullptr;
    for (UtilityBill& u : bank.bills) {
        if (u.billingId == billingId && u.paymentId == paymentId) bill = &u;
    }
    return bill;
}

ExchangeReply confirmBillPayment(DemoBank& bank, const BillPayment& p) {
    UtilityBill* bill = billOf(bank, p.billingId, p.paymentId);
    if (!bill) return failure(errors::kBillNotFound);
    // The paid flag is checked again at confirmation, so confirming twice cannot pay a bill twice.
    if (bill->paid) return failure(errors::kBillPaid);
    Card* card = bank.card(p.pan);
    if (!card || card->balance < bill->amount) return failure(errors::kInsufficientFunds);
    bank.debit(*card, bill->amount, "پرداخت قبض " + p.billingId);
    bill->paid = true;
    auto done = successful<DOCardBillPayment>();
    // A fresh serial is drawn here, different from the one the execute answer sent.
    done->setId(bank.nextSerial());
    // A payment id that integerOf cannot read is sent as 0.
    done->setPayId(integerOf(p.paymentId).value_or(0));
    done->setType(bill->type);
    done->setReferenceNumber(std::to_string(bank.nextReference()));
    done->setUserId(static_cast<int64_t>(p.owner) + 1);
    done->setAmount(bill->amount);
    done->setPayTime(kv::Date::fromMilliseconds(DemoBank::nowMillis()));
    return reply(*done);
}

// "cbp PIN PAN CVV ExpiresAt BillingId PaymentId"
ExchangeReply cardBillPayment(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // Arguments 0 to 3 are the card fields. The billing id is args[4] and the payment id is
    // args[5].
    auto check = checkCard(bank, c, args, 0);
    if (check.failure) return *check.failure;
    UtilityBill* bill = billOf(bank, args[4], args[5]);
    if (!bill) return failure(errors::kBillNotFound);
    if (bill->paid) return failure(errors::kBillPaid);
    if (check.card->balance < bill->amount) return failure(errors::kInsufficientFunds);
    const size_t owner = ownerOf(c);
    auto answer = successful<DOCardBillPayment>();
    answer->setId(bank.nextSerial());
    answer->setPayId(integerOf(bill->paymentId).value_or(0));
    answer->setType(bill->type);
    answer->setUserId(static_cast<int64_t>(owner) + 1);
    answer->setAmount(bill->amount);
    DemoBank* b = &bank;
    const BillPayment p{owner, check.card->pan, bill->billingId, bill->paymentId};
    PendingRequest pending{"ar", owner, nullptr};
    pending.confirm = [b, p](const std::vector<std::string>&) { return confirmBillPayment(*b, p); };
    answer->setRequestId(bank.remember(std::move(pending)));
    return reply(*answer);
}

// The confirmations: "tar RequestId PIN Ticket OTP" and "ar RequestId". Each
// answers with the class of the execute that issued the request id.
ExchangeReply confirmRequest(DemoBank& bank, CommandContext& c) {
    auto args = argumentsOf(c);
    // The pending request is looked up by id, confirmation word and owner together. Another
    // customer's id, an unreadable id, or the other word finds nothing.
    auto pending = bank.take(requestIdOf(args[0]), c.word, ownerOf(c));
    if (!pending) return failure(errors::kBadRequestId);
    // Everything after the request id is passed on as codes: PIN, Ticket and OTP for "tar", and
    // nothing for "ar".
    return pending->confirm(std::vector<std::string>(args.begin() + 1, args.end()));
}

}  // namespace

void registerTransferAnswers(Dispatcher& dispatcher, const Bank& bank) {
    // "tar" declares 4 arguments and "ar" declares 1, matching the two confirmation forms. "LP"
    // takes 2 or 3 because its source deposit is optional.
    static const AnswerRow rows[] = {
        {"TransferConstraint", 1, transferLimit},
        {"at", 3, depositTransfer},
        {"AUTOTRANSFER", 7, standingOrder},
        {"RT", 6, rtgsTransfer},
        {"achTransfer", 4, achTransfer},
        {"tr", 6, cardTransfer},
        {"LP", Arity::between(2, 3), loanPayment},
        {"cbp", 6, cardBillPayment},
        {"tar", 4, confirmRequest},
        {"ar", 1, confirmRequest},
    };
    registerAnswers(dispatcher, bank, rows);
}

}  // namespace sim::bank
