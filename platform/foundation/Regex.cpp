#include "platform/foundation/Regex.h"

#include <unicode/unistr.h>

#include "platform/foundation/IcuI18nLibrary.h"
#include "platform/foundation/Text.h"

namespace kv {

struct Regex::Impl {
    const IcuI18nLibrary* icu = nullptr;
    URegularExpression* pattern = nullptr;
    ~Impl() {
        if (pattern) icu->regexClose(pattern);
    }
};

Regex::Regex(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Regex::~Regex() = default;

std::shared_ptr<const Regex> Regex::compile(std::string_view pattern, bool caseInsensitive, std::string* error) {
    if (!text::isValidUtf8(pattern)) {
        if (error) *error = "the pattern is not valid UTF-8";
        return nullptr;
    }
    // The regular expression engine is opened with the first pattern.
    const IcuI18nLibrary* icu = IcuI18nLibrary::current();
    if (!icu) {
        if (error) *error = "regular expressions are not available";
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse{};
    auto source = icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    auto impl = std::make_unique<Impl>();
    impl->icu = icu;
    impl->pattern = icu->regexOpen(source.getBuffer(), source.length(), caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0,
                                   &parse, &status);
    if (U_FAILURE(status) || !impl->pattern) {
        if (error) *error = std::string(u_errorName(status)) + " at offset " + std::to_string(parse.offset);
        return nullptr;
    }
    return std::shared_ptr<const Regex>(new Regex(std::move(impl)));
}

size_t Regex::countMatches(std::string_view text) const {
    const IcuI18nLibrary& icu = *impl_->icu;
    UErrorCode status = U_ZERO_ERROR;
    auto subject = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // A matcher of its own (the compiled pattern is shared): the search keeps
    // its place in the matcher, and this call leaves the pattern as it was.
    URegularExpression* matcher = icu.regexClone(impl_->pattern, &status);
    if (U_FAILURE(status) || !matcher) return 0;
    icu.regexSetText(matcher, subject.getBuffer(), subject.length(), &status);
    // findNext steps past an empty match by itself; "^\d*$" finds one (empty) match in "".
    size_t count = 0;
    while (U_SUCCESS(status) && icu.regexFindNext(matcher, &status) && U_SUCCESS(status)) ++count;
    icu.regexClose(matcher);
    return count;
}

}  // namespace kv
