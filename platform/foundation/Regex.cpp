/*
 * Wraps an ICU RegexPattern behind a private Impl. compile checks the pattern is UTF-8, converts
 * it to ICU's UTF-16 string and compiles it, reporting failure as ICU's error name and offset.
 * countMatches converts the text on each call and counts successive finds.
 */
#include "platform/foundation/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "platform/foundation/Text.h"

namespace kv {

struct Regex::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;
};

Regex::Regex(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Regex::~Regex() = default;

std::shared_ptr<const Regex> Regex::compile(std::string_view pattern, bool caseInsensitive, std::string* error) {
    // Checked here because the conversion below would not report invalid UTF-8 as a compile error.
    if (!text::isValidUtf8(pattern)) {
        if (error) *error = "the pattern is not valid UTF-8";
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse{};
    auto source = icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(source, caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0, parse, status));
    if (U_FAILURE(status) || !compiled) {
        // The offset is where ICU's parser stopped, as ICU counts it in the converted pattern.
        if (error) *error = std::string(u_errorName(status)) + " at offset " + std::to_string(parse.offset);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->pattern = std::move(compiled);
    // The constructor is private, so make_shared cannot reach it and the object is made with new
    // inside this member.
    return std::shared_ptr<const Regex>(new Regex(std::move(impl)));
}

size_t Regex::countMatches(std::string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    auto subject = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::unique_ptr<icu::RegexMatcher> matcher(impl_->pattern->matcher(subject, status));
    // A matcher that cannot be made counts as zero matches, the same result as a text with none.
    if (U_FAILURE(status) || !matcher) return 0;
    // find() steps past an empty match by itself; "^\d*$" finds one (empty) match in "".
    size_t count = 0;
    while (matcher->find(status) && U_SUCCESS(status)) ++count;
    return count;
}

}  // namespace kv
