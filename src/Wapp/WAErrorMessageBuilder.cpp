#include "src/Wapp/WAErrorMessageBuilder.h"

#include <cctype>
#include <map>
#include <mutex>

#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/ObjectModel/OMTwoPhaseOperation.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/WAHelper.h"

namespace {

std::string lower(const std::string& text) {
    std::string out = text;
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::pair<std::string, std::string> split(const std::string& title) {
    const auto bar = title.find('|');
    if (bar == std::string::npos) return {lower(title), ""};
    return {lower(title.substr(0, bar)), lower(title.substr(bar + 1))};
}

std::string tagOf(const std::optional<std::string>& tag, const kv::ExceptionPtr& exception) {
    if (tag) return *tag;
    return exception ? exception->reason() : std::string();
}

std::string withLead(const std::optional<std::string>& text, const std::string& message) {
    return text ? *text + "\n" + message : message;
}

// A failure of the connection itself, whose reason is the transport's text
// in the interface language: the request could not be sent, or it went and
// no answer came back.
bool isConnectionFailure(const kv::ExceptionPtr& exception) {
    if (!exception) return false;
    const auto& name = exception->name();
    return name == "ExchangeClientConnectionFail" || name == EXExchangeClient::kAnswerLost;
}

// The words a failure came with that no entry turns into a sentence, for
// whoever reads the log.
void logUnmatched(const std::string& context, const std::string& tag, const kv::ExceptionPtr& exception) {
    std::string line = "no error message in context \"" + context + "\" for \"" + tag + "\"";
    if (exception && exception->reason() != tag) line += " (" + exception->name() + ": " + exception->reason() + ")";
    else if (exception) line += " (" + exception->name() + ")";
    kv::logWarning(line);
}

}  // namespace

// One table per interface language: the translator's texts are read in the
// language in use when a table is first asked for.
std::shared_ptr<WAErrorMessageBuilder> WAErrorMessageBuilder::Current() {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<WAErrorMessageBuilder>> tables;
    std::lock_guard<std::mutex> guard(lock);
    auto& current = tables[kv::Localization::Current().language()];
    if (!current) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& item : WAHelper::listOfTitleValueFromBlock("ErrorMessage")) {
            entries.emplace_back(item->Title(), item->Value().asText());
        }
        current = withEntries(entries);
    }
    return current;
}

std::shared_ptr<WAErrorMessageBuilder> WAErrorMessageBuilder::withEntries(
    const std::vector<std::pair<std::string, std::string>>& entries) {
    auto builder = std::make_shared<WAErrorMessageBuilder>();
    for (const auto& [title, value] : entries) {
        auto [context, tag] = split(title);
        builder->errorMessages_.push_back(WAErrorMessage::initWithContext(context, tag, value));
    }
    builder->resolveAliases();
    return builder;
}

// One pass in table order: an alias of an earlier alias gets its resolved
// text, an alias of a later one its text unresolved (the table has none).
void WAErrorMessageBuilder::resolveAliases() {
    for (auto& record : errorMessages_) {
        const auto& reason = record->Reason();
        if (!reason || reason->empty() || reason->front() != '@') continue;
        auto [context, tag] = split(reason->substr(1));
        auto target = errorMessageWithContext(context, tag);
        record->setReason(target ? target->Reason() : std::nullopt);
    }
}

WAErrorMessagePtr WAErrorMessageBuilder::errorMessageWithContext(const std::string& givenContext,
                                                                 const std::string& givenTag) const {
    const auto context = lower(givenContext);
    const auto tag = lower(givenTag);
    for (const auto& record : errorMessages_) {
        if (record->Context() == context && record->Tag() == tag) return record;
    }
    if (tag.empty()) return nullptr;
    for (const auto& record : errorMessages_) {
        if (record->Context() == context && !record->Tag().empty() && tag.find(record->Tag()) != std::string::npos) {
            return record;
        }
    }
    return nullptr;
}

std::string WAErrorMessageBuilder::unhandledText() const {
    auto fallback = errorMessageWithContext(WAErrorContextCommon, "unhandledException");
    return fallback && fallback->Reason() ? *fallback->Reason() : std::string();
}

// A failure the given contexts have no text for takes the common context's
// text, so a code the bank answers everywhere reads as a sentence on every
// screen; only then the unhandled text. What the table does not know (a new
// code of the bank, a key, a status line, a decoder's words) is no sentence
// for the customer: it goes to the log. Only a failure of the connection
// itself says why below the unhandled text, as its reason is already a
// sentence in the interface language.
std::string WAErrorMessageBuilder::build(const std::string& context, const std::optional<std::string>& tag,
                                         const kv::ExceptionPtr& exception,
                                         const std::optional<std::string>& text) const {
    const auto used = tagOf(tag, exception);
    auto found = errorMessageWithContext(context, used);
    if (!found) found = errorMessageWithContext(WAErrorContextCommon, used);
    if (found) return withLead(text, found->Reason().value_or(""));
    if (isConnectionFailure(exception)) return withLead(text, unhandledText() + "\n" + exception->reason());
    logUnmatched(context, used, exception);
    return withLead(text, unhandledText());
}

std::string WAErrorMessageBuilder::buildAny(const std::vector<std::string>& contexts,
                                            const std::optional<std::string>& tag, const kv::ExceptionPtr& exception,
                                            const std::optional<std::string>& text) const {
    const auto used = tagOf(tag, exception);
    for (const auto& context : contexts) {
        if (auto found = errorMessageWithContext(context, used)) return withLead(text, found->Reason().value_or(""));
    }
    if (auto found = errorMessageWithContext(WAErrorContextCommon, used)) {
        return withLead(text, found->Reason().value_or(""));
    }
    logUnmatched(contexts.empty() ? std::string() : contexts.front(), used, exception);
    return withLead(text, unhandledText());
}

std::string WAErrorMessageBuilder::buildWithContext(const std::string& context, const std::optional<std::string>& tag,
                                                    const kv::ExceptionPtr& exception,
                                                    const std::optional<std::string>& text) {
    return Current()->build(context, tag, exception, text);
}

std::string WAErrorMessageBuilder::buildWithAnyContextIn(const std::vector<std::string>& contexts,
                                                         const std::optional<std::string>& tag,
                                                         const kv::ExceptionPtr& exception,
                                                         const std::optional<std::string>& text) {
    return Current()->buildAny(contexts, tag, exception, text);
}

std::string WAErrorMessageBuilder::buildForConfirmation(
    const kv::ExceptionPtr& exception, const std::function<std::string(const kv::ExceptionPtr&)>& refused) {
    if (EXExchangeClient::isAnswerLost(exception)) return CELocalizedText::textForKey("Transaction.OutcomeUnknown");
    if (OMTwoPhaseOperation::isNotStored(exception)) return CELocalizedText::textForKey("Transaction.DoneNotStored");
    if (OMTwoPhaseOperation::isNotRecorded(exception)) {
        // Where the storage is the cause, trying again later cannot help:
        // the customer hears why.
        return storageRefusal(exception).value_or(CELocalizedText::textForKey("Transaction.NotRecorded"));
    }
    return refused(exception);
}

std::optional<std::string> WAErrorMessageBuilder::storageRefusal(const kv::ExceptionPtr& failure) {
    auto context = DTDataContext::Current();
    if (!context) return std::nullopt;
    DTStorage storage = context->storage();
    if (storage == DTStorage::Writable) {
        if (context->heldUnstored() != DTStorage::Writable) {
            return CELocalizedText::textForKey("Transaction.NotRecorded.SignInAgain");
        }
        storage = OMTwoPhaseOperation::storageThatRefusedRecord(failure);
    }
    if (storage == DTStorage::ReadOnly) return CELocalizedText::textForKey("Transaction.NotRecorded.ReadOnly");
    if (storage == DTStorage::Full) return CELocalizedText::textForKey("Transaction.NotRecorded.StorageFull");
    return std::nullopt;
}

std::string WAErrorMessageBuilder::buildForSignIn(const kv::ExceptionPtr& exception) {
    if (isConnectionFailure(exception))
        return Current()->build(WAErrorContextSignIn, std::nullopt, exception, std::nullopt);
    return buildWithAnyContextIn({WAErrorContextCommon, WAErrorContextSignIn}, std::nullopt, exception);
}
