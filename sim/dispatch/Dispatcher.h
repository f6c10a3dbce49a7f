#pragma once

// The simulator's bank desk: it takes every decrypted command from the HTTP
// endpoint, keeps the sessions, signs customers in against the bank's data,
// plays the faults a test has scripted, and hands each command to the answer
// builder of its command word (the third word of the command).
//
// How to add a command's answer
// -----------------------------
// Write a builder, a function from the CommandContext to an ExchangeReply,
// and register it under its command word with the number of arguments the
// word takes, in registerAnswers() of Dispatcher.cpp (and sim/bank/) for the
// bank's own answers, or with setAnswer() from a test:
//
//   dispatcher.setAnswer("bo", 1, [](sim::CommandContext& c) {
//       DODepositBalances answer;               // the word's answer class
//       answer.setSuccess(true);
//       ... fill it from c.customer->record, c.bank, c.args ...
//       return sim::Dispatcher::answerWith(answer);
//   });
//
// The count leaves out the closing "L=Language" word; a command with another
// count answers "general_badCommand" without reaching the builder. Counts may
// also be Arity::atLeast(n), Arity::between(low, high) or Arity::any() (what
// the two-argument setAnswer registers).
//
// The sign-in is the word "login" (its builder checks the credentials and
// opens the session); tests may replace it too.
//
// c.args are the words after the command word (the "L=Language" word
// included where the template has it); c.customer is the signed-in customer
// (its record holds everything of it in the data file); c.bank the whole
// bank. A builder runs under the dispatcher's lock, so it may change the
// bank's state. For a failure answer return errorAnswer("some_errorCode").
// Until a word has a builder of its own, it answers a bare DOGeneral with
// success TRUE; a word the bank does not know answers "general_unknownCommand".

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/dispatch/BankData.h"
#include "sim/server/BoundedRecord.h"
#include "sim/server/HttpEndpoint.h"

class DOBase;

namespace sim {

// A signed-in session of the bank.
struct SimSession {
    std::string id;
    std::string username;
    // The expiry switch: every later command of this session answers
    // "error=sessionExpire".
    bool expired = false;
};

// One decrypted command as the bank received it. It may hold PINs and
// passwords: tests assert on it; it is never written to a log.
struct ReceivedCommand {
    bool isSignIn = false;
    std::string sessionId;           // of an ordinary command
    std::string command;             // the plain command, its padding space removed
    std::vector<std::string> words;  // split on single spaces, empty words kept

    // The command word ("login", "acc", ...), "" when there is none.
    std::string word() const { return words.size() > 2 ? words[2] : std::string(); }
    // The bytes of text it holds, for the bounded record of commands.
    size_t bytesHeld() const {
        size_t bytes = sessionId.size() + command.size();
        for (auto& w : words) bytes += w.size();
        return bytes;
    }
};

// A fault that the next matching commands get instead of their answer. By
// default it replaces the answer before the bank acts on the command; marked
// afterActing, the bank acts first (money moves, a request id is used up) and
// then the answer it built is lost to the fault: dropped, replaced by an HTTP
// error status or a malformed body, or, for a delay or a hold, sent late.
struct Fault {
    enum class Kind {
        Delay,            // wait, then answer as usual
        Hold,             // wait until the test lets it go (releaseHeld), then answer as usual
        DropConnection,   // close the connection mid-answer
        CloseUnanswered,  // close the connection before the answer's first byte
        Malformed,        // a body that is no encrypted answer
        WrongClass,       // an answer of another class (success TRUE)
        HttpStatus,       // an HTTP error status with a body
        ServerError,      // a failure answer with an error code
        Expired,          // "error=sessionExpire"
    };
    Kind kind = Kind::ServerError;
    // The command word it applies to ("login" for the sign-in); "" for any.
    std::string word;
    // How many matching commands get it.
    int times = 1;
    bool afterActing = false;
    double seconds = 0;  // Delay
    int status = 500;    // HttpStatus
    std::string text;    // ServerError: the error code; Malformed and HttpStatus: the body;
                         // WrongClass: the data-object class name

    static Fault delay(double seconds, std::string word = "");
    static Fault hold(std::string word = "");
    static Fault dropConnection(std::string word = "");
    // Marked afterTheBankActs, the fault of a kept-alive connection that
    // closes after the bank acted and before its answer began.
    static Fault closeUnanswered(std::string word = "");
    static Fault malformed(std::string body = "%%% not an answer %%%", std::string word = "");
    static Fault wrongClass(std::string className, std::string word = "");
    static Fault httpStatus(int status, std::string body = "", std::string word = "");
    static Fault serverError(std::string errorCode, std::string word = "");
    static Fault expired(std::string word = "");
    Fault& forTimes(int n) {
        times = n;
        return *this;
    }
    Fault& afterTheBankActs() {
        afterActing = true;
        return *this;
    }
};

class Dispatcher;

// How many arguments a command word takes, the closing "L=..." word left out.
struct Arity {
    size_t low = 0;
    size_t high = SIZE_MAX;

    // Implicit, so that a plain count registers a word: setAnswer("bo", 1, ...).
    Arity(size_t exactly) : low(exactly), high(exactly) {}
    static Arity atLeast(size_t n) { return {n, SIZE_MAX}; }
    static Arity between(size_t from, size_t to) { return {from, to}; }
    static Arity any() { return atLeast(0); }
    bool admits(size_t count) const { return count >= low && count <= high; }

private:
    Arity(size_t from, size_t to) : low(from), high(to) {}
};

// What an answer builder gets.
struct CommandContext {
    const ExchangeRequest& request;
    std::string word;
    std::vector<std::string> args;  // the words after the command word
    SimSession* session = nullptr;  // none for the sign-in
    Customer* customer = nullptr;   // the session's customer
    BankData& bank;
    Dispatcher& dispatcher;
};

using AnswerBuilder = std::function<ExchangeReply(CommandContext&)>;

class Dispatcher {
public:
    // Error codes the bank answers with.
    static constexpr const char* kInvalidCredentials = "login_invalidUsernameOrPassword";
    static constexpr const char* kUnknownCommand = "general_unknownCommand";
    static constexpr const char* kBadCommand = "general_badCommand";
    static constexpr const char* kExpireSession = "general_expireSession";

    explicit Dispatcher(BankData bank);
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Makes this dispatcher the endpoint's handler; it must outlive the endpoint's serving.
    void attach(HttpEndpoint& endpoint);
    // One decrypted command (called on the endpoint's threads).
    ExchangeReply handle(const ExchangeRequest& request);

    // The answer builder of a command word and its argument count (replacing
    // any earlier one).
    void setAnswer(const std::string& word, Arity arity, AnswerBuilder builder);
    // A builder that takes any count of arguments.
    void setAnswer(const std::string& word, AnswerBuilder builder);
    // The command's own arguments: the words after the command word, without
    // the closing "L=..." word.
    static std::vector<std::string> ownArguments(const std::vector<std::string>& args);
    bool hasAnswer(const std::string& word) const;
    // The command words the bank knows.
    std::vector<std::string> words() const;

    // An answer carrying this data object.
    static ExchangeReply answerWith(const DOBase& object);
    // A DOGeneral failure answer with this error code.
    static ExchangeReply errorAnswer(const std::string& errorCode);
    // A DOGeneral success answer.
    static ExchangeReply successAnswer();

    // Sessions.
    // A new session for the customer; for answer builders only (they run
    // under the lock). The reply that hands its id to the client must bind
    // it (ExchangeReply::bindSessionId).
    SimSession& openSession(const std::string& username);
    std::vector<SimSession> sessions() const;
    // The id of the newest session, "" when none.
    std::string lastSessionId() const;
    void expireSession(const std::string& id);
    void expireAllSessions();

    // Scripted faults, played in the order they were scripted.
    void scriptFault(Fault fault);
    void clearFaults();
    // Held commands: how many wait now, and letting the oldest one go on to
    // its answer. A held command goes on by itself after kHoldLimit seconds,
    // so that a test that fails before its release does not hang.
    static constexpr double kHoldLimit = 10;
    size_t heldCount() const;
    void releaseHeld();

    // The newest decrypted commands received, oldest first: at most so many,
    // holding at most so many bytes (by default a thousand and 16 MiB).
    std::vector<ReceivedCommand> received() const;
    void clearReceived();
    void setRecordLimits(size_t entries, size_t bytes);

    // Puts the bank back as it started: its accounts, money and pending
    // requests, its data file's records, and no sessions, scripted faults or
    // received commands. Cheaper than a new dispatcher, which builds the
    // bank (its long statements among it) again.
    void reset();

    // Runs f with the bank's state under the dispatcher's lock.
    template <class F>
    auto withBank(F&& f) {
        std::lock_guard lock(mutex_);
        return f(bank_);
    }

private:
    void registerAnswers();
    static ExchangeReply signIn(CommandContext& context);
    // The bank's own answer to a command: the session check, then the word's builder.
    ExchangeReply answerOf(const ExchangeRequest& request, const std::string& word);
    // The first scripted fault for this word, consumed; none when there is none.
    std::optional<Fault> takeFault(const std::string& word);
    ExchangeReply playFault(const Fault& fault, const ExchangeRequest& request);

    // Waits until this held command's turn has been released.
    void waitForRelease();

    mutable std::mutex mutex_;
    std::condition_variable released_;
    uint64_t heldTickets_ = 0;      // held commands so far, in arrival order
    uint64_t releasedTickets_ = 0;  // the first this many of them may go on
    size_t heldNow_ = 0;
    BankData bank_;
    BankData started_;                   // the data as the bank started, for reset
    std::function<void()> restoreBank_;  // puts the builders' bank back as it started
    struct Answer {
        Arity arity;
        AnswerBuilder builder;
    };
    std::map<std::string, Answer> answers_;
    std::deque<SimSession> sessions_;  // references stay valid as it grows
    std::deque<Fault> faults_;
    BoundedRecord<ReceivedCommand> received_;
};

}  // namespace sim
