/*
 * Routes each decrypted command through the record of received commands, any scripted fault, and
 * then the builder registered for its command word. handle records the command and takes a
 * matching fault under mutex_. It then waits outside the lock for a delay or hold, and either
 * plays the fault or calls answerOf, which checks the session and argument count and runs the
 * builder under the lock. The bank, sessions, faults, answers and record all share that one mutex,
 * which is why openSession, called from builders, takes no lock itself. reset restores the data
 * and the builders' bank from copies taken at construction.
 */
#include "sim/dispatch/Dispatcher.h"

#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOLogin.h"
#include "platform/foundation/Date.h"
#include "sim/bank/BankAnswers.h"
#include "sim/bank/DemoBank.h"

namespace sim {

namespace {

// The command words of the client's templates. Each answers a bare DOGeneral
// until it has an answer of its own.
const char* const kCommandWords[] = {
    "acc",
    "bo",
    "no",
    "md",
    "gi",
    "lc",
    "cb",
    "cs",
    "ht",
    "li",
    "T",
    "LP",
    "lo",
    "R",
    "U",
    "A",
    "LASTCHEQUESSTATUS",
    "cbp",
    "TransferConstraint",
    "at",
    "RT",
    "achTransfer",
    "AUTOTRANSFER",
    "tar",
    "tr",
    "ar",
    "AUTOTRANSFERLIST",
    "AUTOTRANSFERDETAIL",
    "DESTINATIONAUTOTRANSFERLIST",
    "CANCELAUTOTRANSFER",
    "pl",
    "bp",
    "sp",
    "PBCA",
    "PSCA",
    "CHANGEUSERNAME",
    "cp",
    "CHANGESECONDPASSWORD",
    "cc",
    "PAYMENTSERVICES",
    "PAYMENTPREVIEW",
    "PAYMENT",
};

// Sixteen bytes from OpenSSL's random generator are written as uppercase hex, so every id has 32
// characters. A failed draw throws std::runtime_error instead of returning an id.
std::string newSessionId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a session id");
    static const char digits[] = "0123456789ABCDEF";
    std::string id;
    for (unsigned char b : bytes) {
        id += digits[b >> 4];
        id += digits[b & 15];
    }
    return id;
}

// Wall-clock milliseconds since 1970, the same unit as Customer::lastLoginMillis.
int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Fault makeFault(Fault::Kind kind, std::string word, std::string text = "") {
    Fault f;
    f.kind = kind;
    f.word = std::move(word);
    f.text = std::move(text);
    return f;
}

}  // namespace

Fault Fault::delay(double seconds, std::string word) {
    Fault f = makeFault(Kind::Delay, std::move(word));
    f.seconds = seconds;
    return f;
}

Fault Fault::hold(std::string word) { return makeFault(Kind::Hold, std::move(word)); }

Fault Fault::dropConnection(std::string word) { return makeFault(Kind::DropConnection, std::move(word)); }

Fault Fault::closeUnanswered(std::string word) { return makeFault(Kind::CloseUnanswered, std::move(word)); }

Fault Fault::malformed(std::string body, std::string word) {
    return makeFault(Kind::Malformed, std::move(word), std::move(body));
}

Fault Fault::wrongClass(std::string className, std::string word) {
    return makeFault(Kind::WrongClass, std::move(word), std::move(className));
}

Fault Fault::httpStatus(int status, std::string body, std::string word) {
    Fault f = makeFault(Kind::HttpStatus, std::move(word), std::move(body));
    f.status = status;
    return f;
}

Fault Fault::serverError(std::string errorCode, std::string word) {
    return makeFault(Kind::ServerError, std::move(word), std::move(errorCode));
}

Fault Fault::expired(std::string word) { return makeFault(Kind::Expired, std::move(word)); }

// started_ is copied from bank_ after the move, which works only because bank_ is declared before
// started_ among the members.
Dispatcher::Dispatcher(BankData bank) : bank_(std::move(bank)), started_(bank_) { registerAnswers(); }

// answers_ is not cleared, so builders registered by tests survive a reset. The held-command
// counters are left as they are too.
void Dispatcher::reset() {
    std::lock_guard lock(mutex_);
    bank_ = started_;
    if (restoreBank_) restoreBank_();
    sessions_.clear();
    faults_.clear();
    received_.clear();
}

// Order matters here: the placeholder words go in first, then login, then the bank's builders.
// insert_or_assign lets each later registration replace an earlier one for the same word.
void Dispatcher::registerAnswers() {
    for (const char* word : kCommandWords) {
        answers_.insert_or_assign(word, Answer{Arity::any(), [](CommandContext&) { return successAnswer(); }});
    }
    // "login" Username Password SignInType
    answers_.insert_or_assign("login", Answer{3, &Dispatcher::signIn});
    // The builders keep this one bank: a reset puts it back as it was built.
    auto bank = registerBankAnswers(*this, bank_);
    // Takes a snapshot of the builders' bank as registration left it; restoreBank_ copies it back
    // over the live one.
    auto built = std::make_shared<const bank::DemoBank>(*bank);
    restoreBank_ = [bank, built] { *bank = *built; };
}

void Dispatcher::attach(HttpEndpoint& endpoint) {
    endpoint.setHandler([this](const ExchangeRequest& request) { return handle(request); });
}

ExchangeReply Dispatcher::answerWith(const DOBase& object) { return ExchangeReply::answer(object); }

ExchangeReply Dispatcher::errorAnswer(const std::string& errorCode) {
    DOGeneral answer;
    answer.setSuccess(false);
    answer.setFail(true);
    answer.setErrorCode(kv::Value(errorCode));
    return answerWith(answer);
}

ExchangeReply Dispatcher::successAnswer() {
    DOGeneral answer;
    answer.setSuccess(true);
    answer.setFail(false);
    return answerWith(answer);
}

// An unknown user and a wrong password get the same error code, and the third argument is not
// read. The previous sign-in is reported only when it is nonzero, then overwritten with now, so
// the next sign-in reports this one.
ExchangeReply Dispatcher::signIn(CommandContext& c) {
    Customer* customer = c.bank.customerNamed(c.args[0]);
    if (!customer || customer->password != c.args[1]) return errorAnswer(kInvalidCredentials);
    SimSession& session = c.dispatcher.openSession(customer->username);
    DOLogin answer;
    answer.setSuccess(true);
    answer.setFail(false);
    answer.setSessionId(kv::Value(session.id));
    if (customer->lastLoginMillis != 0) answer.setLastLoginTime(kv::Date::fromMilliseconds(customer->lastLoginMillis));
    answer.setRemainingDaysToExpirePassword(DOLogin::NEVER());
    customer->lastLoginMillis = nowMillis();
    ExchangeReply reply = answerWith(answer);
    reply.bindSessionId = session.id;
    return reply;
}

ExchangeReply Dispatcher::handle(const ExchangeRequest& request) {
    ReceivedCommand record;
    record.isSignIn = request.isSignIn;
    record.sessionId = request.sessionId;
    record.command = request.command;
    record.words = request.words;
    const std::string word = record.word();

    std::optional<Fault> fault;
    {
        std::lock_guard lock(mutex_);
        received_.add(std::move(record));
        // The fault is taken in the same locked step that records the command, so two concurrent
        // commands cannot both get a fault scripted for one time.
        fault = takeFault(word);
    }
    std::optional<ExchangeReply> acted;
    // With afterActing, the bank's answer is built first, after this lock is released, because
    // answerOf locks mutex_ itself. A delay or hold then sends that finished answer late, and any
    // other kind discards it.
    if (fault && fault->afterActing) acted = answerOf(request, word);
    // Delay and Hold are cleared after waiting, so the command falls through to its usual answer
    // instead of reaching playFault.
    if (fault && fault->kind == Fault::Kind::Delay) {
        // Not under the lock: tests may script or read meanwhile.
        std::this_thread::sleep_for(std::chrono::duration<double>(fault->seconds));
        fault.reset();
    } else if (fault && fault->kind == Fault::Kind::Hold) {
        waitForRelease();
        fault.reset();
    }
    if (fault) return playFault(*fault, request);
    if (acted) return std::move(*acted);
    return answerOf(request, word);
}

ExchangeReply Dispatcher::answerOf(const ExchangeRequest& request, const std::string& word) {
    std::lock_guard lock(mutex_);
    SimSession* session = nullptr;
    Customer* customer = nullptr;
    // A sign-in request may carry only the word login. An ordinary request needs a live session; a
    // missing or expired one gets the expiry reply before its word is looked up.
    if (request.isSignIn) {
        if (word != "login") return errorAnswer(kBadCommand);
    } else {
        for (auto& s : sessions_) {
            if (s.id == request.sessionId) session = &s;
        }
        if (!session || session->expired) return ExchangeReply::expired();
        customer = bank_.customerNamed(session->username);
        // login inside an existing session is answered as an unknown command.
        if (word == "login") return errorAnswer(kUnknownCommand);
    }
    auto answer = answers_.find(word);
    if (answer == answers_.end()) return errorAnswer(kUnknownCommand);
    std::vector<std::string> args;
    // Arguments start at the fourth word. For the words "w0 w1 bo 12 L=en", args is {"12",
    // "L=en"}; ownArguments drops "L=en", so a word registered with arity 1 admits the count 1.
    if (request.words.size() > 3) args.assign(request.words.begin() + 3, request.words.end());
    if (!answer->second.arity.admits(ownArguments(args).size())) return errorAnswer(kBadCommand);
    // The builder runs with mutex_ still held, so it may change bank_ and the sessions, but
    // calling a locking member of this dispatcher would block on its own lock.
    CommandContext context{request, word, std::move(args), session, customer, bank_, *this};
    return answer->second.builder(context);
}

// Faults are searched in the order they were scripted, and the first one whose word is empty or
// equal to this word matches. The copy is taken before the count drops, and the entry is erased at
// 0, so a fault scripted with times 2 matches twice and is then gone.
std::optional<Fault> Dispatcher::takeFault(const std::string& word) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!it->word.empty() && it->word != word) continue;
        Fault fault = *it;
        if (--it->times <= 0) faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

ExchangeReply Dispatcher::playFault(const Fault& fault, const ExchangeRequest&) {
    switch (fault.kind) {
        case Fault::Kind::DropConnection: return ExchangeReply::dropped();
        case Fault::Kind::CloseUnanswered: return ExchangeReply::unanswered();
        case Fault::Kind::Malformed: return ExchangeReply::raw(200, fault.text);
        case Fault::Kind::HttpStatus: return ExchangeReply::raw(fault.status, fault.text);
        case Fault::Kind::ServerError: return errorAnswer(fault.text);
        case Fault::Kind::Expired: return ExchangeReply::expired();
        // An unknown class name or a failed instantiation falls back to an empty 500 reply. A
        // DOGeneral-based object is marked successful, so only its class is off.
        case Fault::Kind::WrongClass: {
            const DOClass* doClass = DOClass::named(fault.text);
            auto object = doClass ? doClass->instantiate() : nullptr;
            if (!object) return ExchangeReply::raw(500, "");
            if (auto general = DOBase::cast<DOGeneral>(object)) general->setSuccess(true);
            return answerWith(*object);
        }
        case Fault::Kind::Delay:
        case Fault::Kind::Hold: break;
    }
    return ExchangeReply::raw(500, "");
}

void Dispatcher::setAnswer(const std::string& word, Arity arity, AnswerBuilder builder) {
    std::lock_guard lock(mutex_);
    answers_.insert_or_assign(word, Answer{arity, std::move(builder)});
}

void Dispatcher::setAnswer(const std::string& word, AnswerBuilder builder) {
    setAnswer(word, Arity::any(), std::move(builder));
}

std::vector<std::string> Dispatcher::ownArguments(const std::vector<std::string>& args) {
    std::vector<std::string> own = args;
    // rfind at position 0 tests for a prefix. Only one trailing "L=" word is removed, and such a
    // word anywhere else stays.
    if (!own.empty() && own.back().rfind("L=", 0) == 0) own.pop_back();
    return own;
}

bool Dispatcher::hasAnswer(const std::string& word) const {
    std::lock_guard lock(mutex_);
    return answers_.count(word) != 0;
}

std::vector<std::string> Dispatcher::words() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // answers_ is a std::map, so the words come back sorted.
    for (auto& [word, builder] : answers_) out.push_back(word);
    return out;
}

// Takes no lock because its callers are builders that already hold mutex_. The session is appended
// at the back, which is why lastSessionId reports the back as the newest.
SimSession& Dispatcher::openSession(const std::string& username) {
    sessions_.push_back(SimSession{newSessionId(), username, false});
    return sessions_.back();
}

std::vector<SimSession> Dispatcher::sessions() const {
    std::lock_guard lock(mutex_);
    return {sessions_.begin(), sessions_.end()};
}

std::string Dispatcher::lastSessionId() const {
    std::lock_guard lock(mutex_);
    return sessions_.empty() ? std::string() : sessions_.back().id;
}

// Marks every session with this id, and an unknown id changes nothing. Only reset, which drops all
// sessions, undoes it.
void Dispatcher::expireSession(const std::string& id) {
    std::lock_guard lock(mutex_);
    for (auto& s : sessions_) {
        if (s.id == id) s.expired = true;
    }
}

void Dispatcher::expireAllSessions() {
    std::lock_guard lock(mutex_);
    for (auto& s : sessions_) s.expired = true;
}

// A fault with times of 0 or less is discarded instead of queued.
void Dispatcher::scriptFault(Fault fault) {
    std::lock_guard lock(mutex_);
    if (fault.times > 0) faults_.push_back(std::move(fault));
}

void Dispatcher::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void Dispatcher::waitForRelease() {
    std::unique_lock lock(mutex_);
    const uint64_t ticket = ++heldTickets_;
    ++heldNow_;
    // Each held command takes the next ticket and waits until releasedTickets_ reaches it or
    // kHoldLimit passes. With tickets 1 and 2 held and releasedTickets_ at 0, one releaseHeld
    // raises it to 1: ticket 1 goes on and ticket 2 keeps waiting. After a timeout, the count is
    // raised to this ticket, so no later release is spent on it.
    released_.wait_for(lock, std::chrono::duration<double>(kHoldLimit), [&] { return releasedTickets_ >= ticket; });
    // One that went on by itself counts as released.
    releasedTickets_ = std::max(releasedTickets_, ticket);
    --heldNow_;
}

size_t Dispatcher::heldCount() const {
    std::lock_guard lock(mutex_);
    return heldNow_;
}

void Dispatcher::releaseHeld() {
    {
        std::lock_guard lock(mutex_);
        // The count never passes the number of tickets handed out, so a release with nothing held
        // is not saved for a later hold. notify_all runs after unlocking and wakes every waiter,
        // and each waiter checks its own ticket.
        if (releasedTickets_ < heldTickets_) ++releasedTickets_;
    }
    released_.notify_all();
}

std::vector<ReceivedCommand> Dispatcher::received() const {
    std::lock_guard lock(mutex_);
    return received_.entries();
}

void Dispatcher::clearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

void Dispatcher::setRecordLimits(size_t entries, size_t bytes) {
    std::lock_guard lock(mutex_);
    received_.setLimits(entries, bytes);
}

}  // namespace sim
