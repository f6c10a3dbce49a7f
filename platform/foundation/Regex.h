#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kv {

// A compiled regular expression (ICU syntax, Unicode-aware). Matching runs
// over the whole text given, and a match anywhere counts: a pattern that must
// cover the whole text anchors itself with ^ and $.
class Regex {
public:
    // None, with the compiler's description in `error`, when the pattern does
    // not compile (or is not valid UTF-8).
    static std::shared_ptr<const Regex> compile(std::string_view pattern, bool caseInsensitive,
                                                std::string* error = nullptr);
    ~Regex();

    // The number of non-overlapping matches in `text`.
    size_t countMatches(std::string_view text) const;
    bool matchesAnywhere(std::string_view text) const { return countMatches(text) > 0; }

private:
    struct Impl;
    explicit Regex(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
