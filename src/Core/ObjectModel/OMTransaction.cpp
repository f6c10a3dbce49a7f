/*
 * Maps a transfer or payment record to the transactions table and runs the transfer's two server
 * phases. The column table writes linked accounts as row ids and reads them into stored ids, which
 * didReadRow turns back into deposit or card objects by the record's type. execute builds the
 * command request and keeps the typed arguments. takeOverExecute then takes the request tag, owner
 * name and confirmation codes from the answer, and that tag is required before buildConfirmRequest
 * will build a confirmation. takeOverConfirm sets the referral number and commit time, and the
 * record methods set the outcome and store the target account before the transaction itself.
 */
#include "src/Core/ObjectModel/OMTransaction.h"

#include "halvik/Extenders/Extender.h"
#include "j2c/DataObjects/DOCardTransaction.h"
#include "j2c/DataObjects/DODepositTransfer.h"
#include "j2c/DataObjects/DOIbanTransfer.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CEConfiguration.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

namespace {

// A receipt links to its transaction.
const bool linked = OMLinks::provideRepository<OMTransaction, OMTransactionRepository>(DTTables::Transactions);

}  // namespace

namespace {

// A stored account id: the account's row, 0 for none.
int32_t idOf(const OMEntityPtr& account) { return account ? account->Id() : 0; }

// An account's Number; "" for none.
std::string numberOf(const OMEntityPtr& account) {
    // The cast gives null for an account that is not a financial account, and then the number is
    // empty rather than an error.
    auto financial = std::dynamic_pointer_cast<OMFinancialAccount>(account);
    return financial ? financial->Number() : std::string();
}

// What the card commands read of a card; nothing for an account that is no card.
EXCardArgs cardOf(const OMEntityPtr& account) {
    // A source or target that is not a card yields default card arguments, which the card request
    // builders receive as they are.
    auto card = std::dynamic_pointer_cast<OMCard>(account);
    return card ? card->cardArgs() : EXCardArgs{};
}

// An argument of the execute dictionary as text; a missing one passes "".
std::string argument(const kv::Dictionary& args, const char* key) {
    // A missing key and a None value both give ""; text values are passed as they are, and any
    // other kind is turned into text with toString.
    auto it = args.find(key);
    if (it == args.end() || it->second.isNone()) return {};
    return it->second.isText() ? it->second.asText() : it->second.toString();
}

// Typed values kept in one text column: "name=value" pairs joined by "&",
// with "%", "&", "=" and control characters written as "%XX".
std::string escapedTyped(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Bytes of 0x80 and above pass through untouched. For example "a&b" becomes "a%26b", since
        // '&' is 0x26 and its high and low nibbles pick the digits '2' and '6'.
        if (c == '%' || c == '&' || c == '=' || c < 0x20 || c == 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string unescapedTyped(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only uppercase hex digits are decoded, which matches what escapedTyped writes. A '%'
        // without two such digits after it is copied as a plain character.
        if (text[i] == '%' && i + 2 < text.size() && digit(text[i + 1]) >= 0 && digit(text[i + 2]) >= 0) {
            out += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string encodedTyped(const OMTypedValues& values) {
    std::string out;
    for (const auto& [name, value] : values) {
        if (!out.empty()) out += '&';
        // Names and values have '&' and '=' escaped, so these characters appear only as
        // separators. For example {("a","1"),("b","x&y")} encodes to "a=1&b=x%26y".
        out += escapedTyped(name) + "=" + escapedTyped(value);
    }
    return out;
}

OMTypedValues decodedTyped(const std::string& text) {
    OMTypedValues values;
    size_t start = 0;
    // Segments without '=' are dropped, so empty text or "&&" decodes to no pairs. A pair is split
    // at its first '=', and encoded text holds only that one.
    while (start < text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (equals != std::string::npos) {
            values.emplace_back(unescapedTyped(pair.substr(0, equals)), unescapedTyped(pair.substr(equals + 1)));
        }
        // When no '&' is left, end equals the size and this step ends the loop.
        start = end + 1;
    }
    return values;
}

// A request id or reference number of the server, at full width.
std::string wideNumber(const std::optional<int64_t>& number) {
    // Absent numbers are written as empty text, not as zero.
    return number ? std::to_string(*number) : std::string();
}

}  // namespace

const OMEntityTable& OMTransaction::Table() {
    // Built once, on the first call, and shared by every transaction afterwards.
    static const OMEntityTable table(
        DTTables::Transactions,
        {
            OMColumns::id(),
            // The account columns hold row ids; which table they point into
            // depends on the type, so they are resolved once the row is read.
            {"sourceid",
             "SourceId",
             OMColumnKind::Integer,
             [](const OMEntity& e) { return kv::Value(idOf(static_cast<const OMTransaction&>(e).source_)); },
             [](OMEntity& e, const kv::Value& v) {
                 // The raw id is only kept here; didReadRow resolves it once the type is known.
                 // Writing stores the linked account's Id, or 0 when there is none.
                 static_cast<OMTransaction&>(e).storedSourceId_ = static_cast<int32_t>(v.asInteger());
             },
             {}},
            // Read back for a loan payment only (see didReadRow).
            {"sourcetag",
             "SourceTag",
             OMColumnKind::Text,
             [](const OMEntity& e) { return kv::Value(static_cast<const OMTransaction&>(e).sourceTag_); },
             [](OMEntity& e, const kv::Value& v) {
                 // A null or non-text value clears the tag.
                 static_cast<OMTransaction&>(e).sourceTag_ = v.isText() ? v.asText() : std::string();
             },
             {}},
            {"targetid",
             "TargetId",
             OMColumnKind::Integer,
             [](const OMEntity& e) { return kv::Value(idOf(static_cast<const OMTransaction&>(e).target_)); },
             [](OMEntity& e, const kv::Value& v) {
                 static_cast<OMTransaction&>(e).storedTargetId_ = static_cast<int32_t>(v.asInteger());
             },
             {}},
            OMColumns::text<&OMTransaction::TargetTag, &OMTransaction::setTargetTag>("targettag", "TargetTag"),
            OMColumns::integer<&OMTransaction::Type, &OMTransaction::setType>("type", "Type"),
            OMColumns::amount<&OMTransaction::Amount, &OMTransaction::setAmount>("amount", "Amount"),
            OMColumns::date<&OMTransaction::CommittedAt, &OMTransaction::setCommittedAt>("committedat", "CommittedAt"),
            OMColumns::text<&OMTransaction::ReferralNumber, &OMTransaction::setReferralNumber>("referralnumber",
                                                                                               "ReferralNumber"),
            // Added later: older files read every record as confirmed.
            OMColumns::integer<&OMTransaction::Outcome, &OMTransaction::setOutcome>("outcome", "Outcome"),
            {"requesttag",
             "RequestTag",
             OMColumnKind::Text,
             [](const OMEntity& e) { return kv::Value(static_cast<const OMTransaction&>(e).RequestTag()); },
             [](OMEntity& e, const kv::Value& v) {
                 // A non-text value leaves the current request tag in place instead of clearing
                 // it.
                 if (v.isText()) static_cast<OMTransaction&>(e).setRequestTag(v.asText());
             },
             {}},
            OMColumns::text<&OMTransaction::TargetSign, &OMTransaction::setTargetSign>("targetsign", "TargetSign"),
            {"typedvalues",
             "TypedValues",
             OMColumnKind::Text,
             [](const OMEntity& e) {
                 // Every typed argument is kept in one text column through encodedTyped, and a
                 // non-text value reads back as an empty list.
                 return kv::Value(encodedTyped(static_cast<const OMTransaction&>(e).typedValues_));
             },
             [](OMEntity& e, const kv::Value& v) {
                 static_cast<OMTransaction&>(e).typedValues_ = v.isText() ? decodedTyped(v.asText()) : OMTypedValues{};
             },
             {}},
            OMColumns::memory<&OMTransaction::Source>("Source"),
            OMColumns::memory<&OMTransaction::Target>("Target"),
        },
        [] { return OMTransactionRepository::Current(); });
    return table;
}

std::shared_ptr<OMTransaction> OMTransaction::initWithTransactionType(int32_t type,
                                                                      OMTransactionEventHandlerPtr handler) {
    // Only the type and the handler are set; accounts, amount and outcome are filled in later by
    // the caller or by the answers.
    auto transaction = std::make_shared<OMTransaction>();
    transaction->type_ = type;
    transaction->handler_ = handler;
    return transaction;
}

void OMTransaction::setSource(const OMEntityPtr& source) {
    // A null argument leaves the current source in place, so this setter can never clear it.
    if (source && source != source_) source_ = source;
}

std::shared_ptr<OMAccount> OMTransaction::SourceAccount() const {
    return std::dynamic_pointer_cast<OMAccount>(source_);
}
std::shared_ptr<OMAccount> OMTransaction::TargetAccount() const {
    return std::dynamic_pointer_cast<OMAccount>(target_);
}

void OMTransaction::setSourceTag(const std::string& tag) {
    if (!Extender::equalsWith(sourceTag_, tag)) sourceTag_ = tag;
}

void OMTransaction::setTarget(const OMEntityPtr& target) {
    if (target && target != target_) target_ = target;
}

void OMTransaction::setTargetTag(const std::string& tag) {
    if (!Extender::equalsWith(targetTag_, tag)) targetTag_ = tag;
}

void OMTransaction::setTargetSign(const std::string& sign) {
    if (!Extender::equalsWith(targetSign_, sign)) targetSign_ = sign;
}

void OMTransaction::markOutcomePending(const std::string& requestTag) {
    // Pending marks the record as sent: it keeps the request tag and is stamped with the current
    // time.
    outcome_ = TransactionOutcome::Pending;
    setRequestTag(requestTag);
    setCommittedAt(DateExtender::now());
}

std::string OMTransaction::typedValue(const std::string& name) const {
    // The first pair with that name wins; an unknown name gives "".
    for (const auto& [key, value] : typedValues_) {
        if (key == name) return value;
    }
    return {};
}

std::string OMTransaction::targetNumber() const { return numberOf(target_); }

std::shared_ptr<OMTransaction> OMTransaction::earlierUnknownOutcome() const {
    // Matches on type, source account, the target's number and the amount, so a target without a
    // number is compared as "".
    return OMTransactionRepository::Current()->unknownOutcomeLike(type_, source_, targetNumber(), Amount());
}

std::string OMTransaction::toString() const { return std::to_string(type_); }

void OMTransaction::didReadRow() {
    // Copied out and zeroed first, so the stored ids never outlive this read.
    const int32_t sourceId = storedSourceId_;
    const int32_t targetId = storedTargetId_;
    storedSourceId_ = storedTargetId_ = 0;
    // The target tag of a record means something only where there is no
    // target account (and names the service of one of unknown outcome).
    if (type_ != TransactionType::PaymentLoan && type_ != TransactionType::PaymentBill &&
        !(type_ == TransactionType::PaymentShop && isOutcomeUnknown()))
        targetTag_.clear();
    // The source label is read back only for a loan payment: the number of
    // the deposit it was paid from, which may not be stored here.
    if (type_ != TransactionType::PaymentLoan) sourceTag_.clear();
    // Both lookups go through OMLinks by row id, in the deposits or cards table.
    auto deposit = [](int32_t id) -> OMEntityPtr { return OMLinks::byId<OMDeposit>(DTTables::Deposits, id); };
    auto card = [](int32_t id) -> OMEntityPtr { return OMLinks::byId<OMCard>(DTTables::Cards, id); };
    // The type decides which table each stored id points into. Bill and shop payments link only a
    // card source, and other types keep no links.
    switch (type_) {
        case TransactionType::TransferACH:
        case TransactionType::TransferRTG:
        case TransactionType::TransferNFT:
        case TransactionType::TransferSOT:
            source_ = deposit(sourceId);
            target_ = deposit(targetId);
            break;
        case TransactionType::TransferCCT:
            source_ = card(sourceId);
            target_ = card(targetId);
            break;
        case TransactionType::TransferCDT:
            source_ = card(sourceId);
            target_ = deposit(targetId);
            break;
        case TransactionType::PaymentLoan:
            // An id of 0 means the loan was paid from no stored deposit, and the source stays as
            // it was.
            if (sourceId != 0) source_ = deposit(sourceId);
            break;
        case TransactionType::PaymentBill:
        case TransactionType::PaymentShop: source_ = card(sourceId); break;
        default: break;
    }
}

void OMTransaction::execute(const kv::Dictionary& args) {
    // The builder runs inside startPhase for the command phase, and its request is what that phase
    // sends.
    startPhase(Phase::Command, [&] {
        // The customer typed the receiver of a transfer to another bank; the
        // bank names the owner of any other target in its answer.
        if (type_ == TransactionType::TransferRTG) {
            // For example the arguments "Ann" and "Lee" give the owner name "Ann Lee"; missing
            // parts are taken as "".
            ownerName_ = argument(args, OMTransferArgs::NameFrst) + " " + argument(args, OMTransferArgs::NameLast);
        } else if (type_ == TransactionType::TransferACH) {
            ownerName_ = argument(args, OMTransferArgs::Name);
        }
        // Kept with the record: no secret travels in these arguments.
        typedValues_.clear();
        // Each execute replaces the typed values with all of its arguments, every one turned into
        // text by argument().
        for (const auto& [key, value] : args) typedValues_.emplace_back(key, argument(args, key.c_str()));
        return buildExecuteRequest(args);
    });
}

void OMTransaction::confirm() {
    startPhase(Phase::Confirm, [&] { return buildConfirmRequest(); });
}

EXRequestPtr OMTransaction::buildExecuteRequest(const kv::Dictionary& args) const {
    using F = EXRequestFactory;
    // Only the six transfer types have a command; any other type throws ArgumentException before
    // any request exists.
    switch (type_) {
        case TransactionType::TransferACH:
            return F::buildTransferACHRequestWithDeposit(numberOf(source_), argument(args, OMTransferArgs::IBAN),
                                                         argument(args, OMTransferArgs::Name), Amount());
        case TransactionType::TransferRTG:
            // A setting of the deployment: every RTGS request carries the same telephone.
            return F::buildTransferRTGRequestWithDeposit(
                numberOf(source_), argument(args, OMTransferArgs::IBAN), argument(args, OMTransferArgs::NameFrst),
                argument(args, OMTransferArgs::NameLast), CEConfiguration::textForKey("TransferRTGTelphone"), Amount());
        case TransactionType::TransferNFT:
            return F::buildTransferNFTRequestWithSourceNumber(numberOf(source_), numberOf(target_), Amount());
        case TransactionType::TransferSOT:
            return F::buildTransferSOTRequestWithSourceDeposit(
                numberOf(source_), numberOf(target_), Amount(), argument(args, OMTransferArgs::TermSize),
                argument(args, OMTransferArgs::Count), argument(args, OMTransferArgs::TermType),
                argument(args, OMTransferArgs::StartsAt));
        case TransactionType::TransferCCT:
            return F::buildTransferCTCRequestForSourceCard(cardOf(source_), cardOf(target_), Amount());
        case TransactionType::TransferCDT:
            return F::buildTransferCTDRequestForSourceCard(cardOf(source_), numberOf(target_), Amount());
        default:
            throw kv::Exception("ArgumentException", "Transaction type " + std::to_string(type_) + " is no transfer");
    }
}

EXRequestPtr OMTransaction::buildConfirmRequest() const {
    // Two checks come first: the type must be a transfer, and an execute answer must already have
    // set the request tag.
    if (!TransactionType::isTransfer(type_)) {
        throw kv::Exception("ArgumentException", "Transaction type " + std::to_string(type_) + " is no transfer");
    }
    if (RequestTag().empty()) {
        throw kv::Exception("InvalidOperationException", "confirm before an answered execute");
    }
    if (type_ == TransactionType::TransferCCT || type_ == TransactionType::TransferCDT) {
        // Card-to-card and card-to-deposit transfers confirm with the request id alone.
        return EXRequestFactory::buildConfirmationRequestForTransferWithRequestId(RequestTag());
    }
    // All three codes travel whatever the flags say; an empty one as "null".
    static const OMTransactionConfirmationArgs none;
    // Without codes from the execute answer, default-constructed arguments are sent instead.
    const OMTransactionConfirmationArgs& codes = confirmationArgs_ ? *confirmationArgs_ : none;
    return EXRequestFactory::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket(
        RequestTag(), codes.PIN(), codes.OTP(), codes.Ticket());
}

void OMTransaction::takeOver(Phase phase, const EXExchangeTaskAvecSuccess& success) {
    // Every phase other than Command is handled as a confirmation answer.
    if (phase == Phase::Command) {
        takeOverExecute(success);
    } else {
        takeOverConfirm(success);
    }
}

void OMTransaction::takeOverExecute(const EXExchangeTaskAvecSuccess& success) {
    switch (type_) {
        case TransactionType::TransferACH:
        case TransactionType::TransferRTG: {
            // The owner name is left alone here: for these two types execute already took it from
            // what the customer typed.
            const auto& answer = OMAnswer::dataObject<DOIbanTransfer>(success);
            setRequestTag(answer.getRequestId());
            confirmationArgs_ = OMTransactionConfirmationArgs::initWithDataObject(&answer, nullptr);
            break;
        }
        case TransactionType::TransferNFT:
        case TransactionType::TransferSOT: {
            const auto& answer = OMAnswer::dataObject<DODepositTransfer>(success);
            setRequestTag(answer.getRequestId());
            ownerName_ = answer.getDestinationDepositOwner().value_or("");
            // The owner named by the bank is put on the target account as its tag.
            if (target_) target_->setTag(kv::Value(ownerName_));
            confirmationArgs_ = OMTransactionConfirmationArgs::initWithDataObject(&answer, nullptr);
            break;
        }
        // The remaining types, which for an executed transfer can only be the two card transfers,
        // answer with a card transaction.
        default: {
            const auto& answer = OMAnswer::dataObject<DOCardTransaction>(success);
            ownerName_ = answer.getOwner().value_or("");
            if (target_) target_->setTag(kv::Value(ownerName_));
            setRequestTag(answer.getRequestId());
            confirmationArgs_ = OMTransactionConfirmationArgs::initWithDataObject(nullptr, &answer);
            break;
        }
    }
}

void OMTransaction::takeOverConfirm(const EXExchangeTaskAvecSuccess& success) {
    switch (type_) {
        case TransactionType::TransferACH:
        case TransactionType::TransferRTG:
            // The reference id of the answer is the referral number; an absent one is stored as
            // "".
            setReferralNumber(OMAnswer::dataObject<DOIbanTransfer>(success).getReferenceId().value_or(""));
            break;
        case TransactionType::TransferNFT:
        case TransactionType::TransferSOT:
            setReferralNumber(OMAnswer::dataObject<DODepositTransfer>(success).getReferralNumber().value_or(""));
            break;
        default:
            // A card answer gives its reference number as an integer, written out here in full
            // decimal digits.
            setReferralNumber(wideNumber(OMAnswer::dataObject<DOCardTransaction>(success).getReferenceNumber()));
            // The bank took the card's secrets: its later requests need not ask again.
            if (auto card = std::dynamic_pointer_cast<OMCard>(source_)) card->setAccessible(true);
            break;
    }
    // The commit time becomes the time the confirmation answer arrived, replacing the pending
    // time.
    setCommittedAt(DateExtender::now());
}

void OMTransaction::storeRecord(const StoreRow& store) {
    // A typed target is kept with Ownership 1, in the table of its kind.
    if (target_ && !target_->isPersisted()) {
        // A target without a row is stored in the card table when it is a card and in the deposit
        // table otherwise, before the transaction whose targetid column writes its Id.
        if (std::dynamic_pointer_cast<OMCard>(target_)) {
            store(OMCardRepository::Current(), target_);
        } else {
            store(OMDepositRepository::Current(), target_);
        }
    }
    // The target's number is kept as text with the record, "" when the target is not a financial
    // account.
    setTargetSign(targetNumber());
    store(OMTransactionRepository::Current(), self());
}

void OMTransaction::recordPending(const StoreRow& store) {
    // Restamps the commit time with now, keeping the current request tag.
    markOutcomePending(RequestTag());
    storeRecord(store);
}

void OMTransaction::recordConfirmed(const StoreRow& store) {
    // The pending record becomes the confirmed one.
    setOutcome(TransactionOutcome::Confirmed);
    storeRecord(store);
}

void OMTransaction::recordUnknown(const StoreRow& store) {
    // The pending record, recorded as a confirmed one is; made when sent.
    if (!isPersisted()) markOutcomePending(RequestTag());
    setOutcome(TransactionOutcome::Unknown);
    storeRecord(store);
}

// A standing order moves nothing yet; any other transfer changed the source's
// balance, and the target's when it is the customer's own.
std::vector<OMEntityPtr> OMTransaction::movedAccounts() const {
    // The source always comes first, even when it is null.
    if (type_ == TransactionType::TransferSOT) return {};
    std::vector<OMEntityPtr> moved{source_};
    auto target = std::dynamic_pointer_cast<OMFinancialAccount>(target_);
    // A target of another owner is left out, because its balance is not the customer's.
    if (target && (target->Ownership() == AccountOwnershipOwn || target->Ownership() == AccountOwnershipOwnAdded)) {
        moved.push_back(target_);
    }
    return moved;
}

void OMTransaction::endPhase(Phase phase) {
    // The typed codes served their one confirmation.
    if (phase == Phase::Confirm && confirmationArgs_) confirmationArgs_->wipeCodes();
}
