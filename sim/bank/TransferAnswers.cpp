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
constexpr int64_t kOwnStandingOrder = 525252;
constexpr int64_t kStandingOrder = 52;

// Which codes a confirmation needs.
struct Demand {
    bool secondPassword = false;
    bool oneTimePassword = false;
};

// "tar" arguments after the request id: PIN Ticket OTP ("null" when empty).
std::optional<ExchangeReply> checkCodes(DemoBank& bank, size_t owner, Demand demand,
                                        const std::vector<std::string>& args) {
    const Codes& codes = bank.codesFor(owner);
    if (demand.secondPassword && (args.empty() || args[0] != codes.secondPassword)) {
        return failure(errors::kBadSecondPassword);
    }
    if (demand.oneTimePassword && (args.size() < 3 || args[2] != codes.oneTimePassword)) {
        return failure(errors::kBadOneTimePassword);
    }
    return std::nullopt;
}

std::optional<ExchangeReply> checkLimit(DemoBank& bank, int64_t serviceId, double amount) {
    const TransferLimit* limit = bank.limit(serviceId);
    if (!limit) return std::nullopt;
    if (amount < limit->minimum || amount > limit->maximum || amount > limit->today || amount > limit->month) {
        return failure(errors::kOutOfLimits);
    }
    return std::nullopt;
}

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

bool looksLikeIban(const std::string& iban) {
    if (iban.size() != 26 || iban.rfind("IR", 0) != 0) return false;
    for (size_t i = 2; i < iban.size(); ++i) {
        if (iban[i] < '0' || iban[i] > '9') return false;
    }
    return true;
}

Deposit* depositWithIban(DemoBank& bank, const std::string& iban) {
    for (Deposit& d : bank.deposits) {
        if (d.iban == iban) return &d;
    }
    return nullptr;
}

int64_t requestIdOf(const std::string& text) {
    auto v = boundOf(text);
    return v && *v > 0 && *v < 9e15 ? static_cast<int64_t>(*v) : 0;
}

// A deposit-to-deposit transfer now ("at") or a standing order ("AUTOTRANSFER").
struct DepositTransfer {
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

ExchangeReply executeDepositTransfer(DemoBank& bank, const CommandContext& c, DepositTransfer t) {
    const size_t owner = ownerOf(c);
    Payer p = payer(bank, owner, t.source, t.standing ? 0 : t.amount);
    if (p.failure) return *p.failure;
    const Deposit* target = bank.deposit(t.target);
    if (!target || target == p.deposit) return failure(errors::kDestinationNotFound);
    if (target->currency != p.deposit->currency) return failure(errors::kCurrencyMismatch);
    const bool own = target->owner == owner;
    t.serviceId = t.standing ? (own ? kOwnStandingOrder : kStandingOrder) : (own ? kOwnTransfer : kTransfer);
    if (auto out = checkLimit(bank, t.serviceId, t.amount)) return *out;

    auto answer = successful<DODepositTransfer>();
    answer->setSecondPasswordConstraint(true);
    answer->setUserId(static_cast<int64_t>(owner) + 1);
    answer->setSourceDeposit(t.source);
    answer->setDestinationDeposit(t.target);
    answer->setAmount(t.amount);
    answer->setDestinationDepositOwner(bank.ownerName(target->owner));
    DemoBank* b = &bank;
    PendingRequest pending{"tar", owner, nullptr};
    pending.confirm = [b, owner, t](const std::vector<std::string>& codes) {
        if (auto bad = checkCodes(*b, owner, {true, false}, codes)) return *bad;
        auto done = successful<DODepositTransfer>();
        done->setUserId(static_cast<int64_t>(owner) + 1);
        done->setSourceDeposit(t.source);
        done->setDestinationDeposit(t.target);
        done->setAmount(t.amount);
        if (t.standing) {
            StandingOrder order;
            order.serial = std::to_string(b->nextSerial());
            order.owner = owner;
            order.source = t.source;
            order.target = t.target;
            order.note = t.termSize + " " + t.termType;
            order.amount = t.amount;
            order.registeredMillis = DemoBank::nowMillis();
            order.startMillis = dayOf(t.startsAt).value_or(order.registeredMillis);
            order.status = "ACTIVE";
            order.total = t.count;
            b->standingOrders.push_back(std::move(order));
        } else {
            Payer p = payer(*b, owner, t.source, t.amount);
            if (p.failure) return *p.failure;
            Deposit* target = b->deposit(t.target);
            if (!target) return failure(errors::kDestinationNotFound);
            b->debit(*p.deposit, t.amount, "انتقال به سپرده " + t.target);
            b->credit(*target, t.amount, "انتقال از سپرده " + t.source);
            useLimit(*b, t.serviceId, t.amount);
        }
        done->setReferralNumber(std::to_string(b->nextReference()));
        return reply(*done);
    };
    answer->setRequestId(bank.remember(std::move(pending)));
    return reply(*answer);
}

// ACH ("achTransfer") and RTGS ("RT") transfers to an IBAN.
ExchangeReply executeIbanTransfer(DemoBank& bank, const CommandContext& c, const std::string& amountText,
                                  const std::string& iban, const std::string& source, int64_t serviceId) {
    const size_t owner = ownerOf(c);
    auto amount = amountOf(amountText);
    if (!amount) return failure(errors::kBadAmount);
    if (!looksLikeIban(iban)) return failure(errors::kDestinationNotFound);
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
    const double value = *amount;
    PendingRequest pending{"tar", owner, nullptr};
    pending.confirm = [b, owner, iban, source, value, serviceId](const std::vector<std::string>& codes) {
        if (auto bad = checkCodes(*b, owner, {true, true}, codes)) return *bad;
        Payer p = payer(*b, owner, source, value);
        if (p.failure) return *p.failure;
        b->debit(*p.deposit, value, "انتقال به شبا " + iban);
        if (Deposit* target = depositWithIban(*b, iban)) b->credit(*target, value, "واریز از سپرده " + source);
        useLimit(*b, serviceId, value);
        auto done = successful<DOIbanTransfer>();
        done->setReferenceId(std::to_string(b->nextReference()));
        done->setDestinationIbanNumber(iban);
        done->setSourceDeposit(source);
        done->setAmount(std::llround(value));
        done->setStatus("DONE");
        return reply(*done);
    };
    answer->setRequestId(bank.remember(std::move(pending)));
    return reply(*answer);
}

}  // namespace

void registerTransferAnswers(Dispatcher& dispatcher, const Bank& bank) {
    dispatcher.setAnswer("TransferConstraint", 1, [bank](CommandContext& c) {
        auto args = argumentsOf(c);
        auto id = boundOf(args[0]);
        const TransferLimit* limit = id ? bank->limit(static_cast<int64_t>(*id)) : nullptr;
        if (!limit) return failure(errors::kUnknownService);
        auto answer = successful<DOTransferConstraint>();
        answer->setMinTransferAmount(limit->minimum);
        answer->setMaxTransferAmount(limit->maximum);
        answer->setRemainingToday(limit->today);
        answer->setRemainingThisMonth(limit->month);
        answer->setServiceId(limit->serviceId);
        return reply(*answer);
    });

    // "at Amount TargetDeposit SourceDeposit"
    dispatcher.setAnswer("at", 3, [bank](CommandContext& c) {
        auto args = argumentsOf(c);
        auto amount = amountOf(args[0]);
        if (!amount) return failure(errors::kBadAmount);
        return executeDepositTransfer(*bank, c, {args[2], args[1], *amount});
    });

    // "AUTOTRANSFER Amount TermSize Count StartsAt TermType Source Target"
    dispatcher.setAnswer("AUTOTRANSFER", 7, [bank](CommandContext& c) {
        auto args = argumentsOf(c);
        auto amount = amountOf(args[0]);
        auto count = boundOf(args[2]);
        if (!amount) return failure(errors::kBadAmount);
        DepositTransfer t{args[5], args[6], *amount};
        t.standing = true;
        t.termSize = args[1];
        t.count = count && *count > 0 ? static_cast<int64_t>(*count) : 1;
        t.startsAt = args[3];
        t.termType = args[4];
        return executeDepositTransfer(*bank, c, t);
    });

    // "RT Amount IBAN NameFrst NameLast Telphone Deposit"
    dispatcher.setAnswer("RT", 6, [bank](CommandContext& c) {
        auto args = argumentsOf(c);
        return executeIbanTransfer(*bank, c, args[0], args[1], args[5], kRtgs);
    });

    // "achTransfer Amount IBAN Name Deposit"
    dispatcher.setAnswer("achTransfer", 4, [bank](CommandContext& c) {
        auto args = argumentsOf(c);
        return executeIbanTransfer(*bank, c, args[0], args[1], args[3], kAch);
    });

    // "tr PIN Amount SourcePAN CVV ExpiresAt Target": the target is a card or a deposit.
    dispatcher.setAnswer("tr", 6, [bank](CommandContext& c) {
        auto args = argumentsOf(c);
        auto check = checkCard(*bank, c, {args[0], args[2], args[3], args[4]}, 0);
        if (check.failure) return *check.failure;
        auto amount = amountOf(args[1]);
        if (!amount) return failure(errors::kBadAmount);
        if (check.card->balance < *amount) return failure(errors::kInsufficientFunds);
        const std::string target = args[5];
        size_t targetOwner = 0;
        if (const Card* card = bank->card(target); card && card != check.card) {
            targetOwner = card->owner;
        } else if (const Deposit* deposit = bank->deposit(target)) {
            targetOwner = deposit->owner;
        } else {
            return failure(errors::kDestinationNotFound);
        }
        const size_t owner = ownerOf(c);
        auto answer = successful<DOCardTransaction>();
        answer->setUserId(static_cast<int64_t>(owner) + 1);
        answer->setDestinationDeposit(target);
        answer->setAmount(*amount);
        answer->setOwner(bank->ownerName(targetOwner));
        DemoBank* b = bank.get();
        const std::string pan = check.card->pan;
        const double value = *amount;
        PendingRequest pending{"ar", owner, nullptr};
        pending.confirm = [b, owner, pan, target, value](const std::vector<std::string>&) {
            Card* source = b->card(pan);
            if (!source || source->balance < value) return failure(errors::kInsufficientFunds);
            b->debit(*source, value, "انتقال به " + target);
            if (Card* card = b->card(target)) {
                b->credit(*card, value, "انتقال از کارت " + pan);
            } else if (Deposit* deposit = b->deposit(target)) {
                b->credit(*deposit, value, "انتقال از کارت " + pan);
            }
            auto done = successful<DOCardTransaction>();
            done->setUserId(static_cast<int64_t>(owner) + 1);
            done->setDestinationDeposit(target);
            done->setAmount(value);
            done->setReferenceNumber(b->nextReference());
            return reply(*done);
        };
        answer->setRequestId(bank->remember(std::move(pending)));
        return reply(*answer);
    });

    // "LP Amount Loan SourceDeposit": without a deposit the loan's own paying
    // deposit pays. The loan screen asks the customer for no codes, so the
    // bank demands none: the confirmation ("tar" with "null" codes) is
    // accepted whatever codes it carries.
    dispatcher.setAnswer("LP", Arity::between(2, 3), [bank](CommandContext& c) {
        auto args = argumentsOf(c);
        if (args.size() == 2) args.push_back("");
        auto amount = amountOf(args[0]);
        if (!amount) return failure(errors::kBadAmount);
        const Loan* loan = bank->loan(args[1]);
        if (!loan) return failure(errors::kLoanNotFound);
        const std::string source = args[2].empty() ? loan->paymentDeposit : args[2];
        const size_t owner = ownerOf(c);
        Payer p = payer(*bank, owner, source, *amount);
        if (p.failure) return *p.failure;
        auto answer = successful<DOPayLoan>();
        answer->setLoanNumber(loan->number);
        answer->setPrice(*amount);
        DemoBank* b = bank.get();
        const std::string number = loan->number;
        const double value = *amount;
        PendingRequest pending{"tar", owner, nullptr};
        pending.confirm = [b, owner, number, source, value](const std::vector<std::string>&) {
            Payer p = payer(*b, owner, source, value);
            if (p.failure) return *p.failure;
            Loan* loan = b->loan(number);
            if (!loan) return failure(errors::kLoanNotFound);
            b->debit(*p.deposit, value, "پرداخت قسط تسهیلات " + number);
            // Each whole instalment paid settles the oldest one due.
            int instalments = loan->instalment > 0 ? static_cast<int>(value / loan->instalment) : 0;
            for (; instalments > 0 && (loan->maturedUnpaid > 0 || loan->immatureUnpaid > 0); --instalments) {
                if (loan->maturedUnpaid > 0) {
                    --loan->maturedUnpaid;
                } else {
                    --loan->immatureUnpaid;
                }
                ++loan->paid;
            }
            if (loan->maturedUnpaid == 0) loan->delayDays = 0;
            if (loan->maturedUnpaid == 0 && loan->immatureUnpaid == 0) loan->status = "SETTLED";
            auto done = successful<DOPayLoan>();
            done->setDocumentNumber(std::to_string(b->nextReference()));
            done->setDocumentTitle("پرداخت قسط");
            done->setLoanNumber(number);
            done->setPrice(value);
            return reply(*done);
        };
        answer->setRequestId(bank->remember(std::move(pending)));
        return reply(*answer);
    });

    // "cbp PIN PAN CVV ExpiresAt BillingId PaymentId"
    dispatcher.setAnswer("cbp", 6, [bank](CommandContext& c) {
        auto args = argumentsOf(c);
        auto check = checkCard(*bank, c, args, 0);
        if (check.failure) return *check.failure;
        UtilityBill* bill = nullptr;
        for (UtilityBill& b : bank->bills) {
            if (b.billingId == args[4] && b.paymentId == args[5]) bill = &b;
        }
        if (!bill) return failure(errors::kBillNotFound);
        if (bill->paid) return failure(errors::kBillPaid);
        if (check.card->balance < bill->amount) return failure(errors::kInsufficientFunds);
        const size_t owner = ownerOf(c);
        auto answer = successful<DOCardBillPayment>();
        answer->setId(bank->nextSerial());
        answer->setPayId(static_cast<int64_t>(boundOf(bill->paymentId).value_or(0)));
        answer->setType(bill->type);
        answer->setUserId(static_cast<int64_t>(owner) + 1);
        answer->setAmount(bill->amount);
        DemoBank* b = bank.get();
        const std::string pan = check.card->pan;
        const std::string billingId = bill->billingId;
        const std::string paymentId = bill->paymentId;
        PendingRequest pending{"ar", owner, nullptr};
        pending.confirm = [b, owner, pan, billingId, paymentId](const std::vector<std::string>&) {
            UtilityBill* bill = nullptr;
            for (UtilityBill& u : b->bills) {
                if (u.billingId == billingId && u.paymentId == paymentId) bill = &u;
            }
            if (!bill) return failure(errors::kBillNotFound);
            if (bill->paid) return failure(errors::kBillPaid);
            Card* card = b->card(pan);
            if (!card || card->balance < bill->amount) return failure(errors::kInsufficientFunds);
            b->debit(*card, bill->amount, "پرداخت قبض " + billingId);
            bill->paid = true;
            auto done = successful<DOCardBillPayment>();
            done->setId(b->nextSerial());
            done->setPayId(static_cast<int64_t>(boundOf(paymentId).value_or(0)));
            done->setType(bill->type);
            done->setReferenceNumber(std::to_string(b->nextReference()));
            done->setUserId(static_cast<int64_t>(owner) + 1);
            done->setAmount(bill->amount);
            done->setPayTime(kv::Date::fromMilliseconds(DemoBank::nowMillis()));
            return reply(*done);
        };
        answer->setRequestId(bank->remember(std::move(pending)));
        return reply(*answer);
    });

    // The confirmations: "tar RequestId PIN Ticket OTP" and "ar RequestId".
    // Each answers with the class of the execute that issued the request id.
    for (auto [word, arity] : {std::pair{"tar", size_t{4}}, std::pair{"ar", size_t{1}}}) {
        dispatcher.setAnswer(word, arity, [bank, word = std::string(word)](CommandContext& c) {
            auto args = argumentsOf(c);
            auto pending = bank->take(requestIdOf(args[0]), word, ownerOf(c));
            if (!pending) return failure(errors::kBadRequestId);
            return pending->confirm(std::vector<std::string>(args.begin() + 1, args.end()));
        });
    }
}

}  // namespace sim::bank
