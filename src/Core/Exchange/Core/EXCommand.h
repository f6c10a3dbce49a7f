#pragma once

#include <string>
#include <string_view>
#include <vector>

// A command being filled from its template. Placeholders are looked for only
// in the template's own text, never inside a value filled earlier, so a typed
// value that happens to hold a placeholder word reaches the server unchanged.
class EXCommand {
public:
    explicit EXCommand(std::string templateText);

    // Replaces every occurrence of `placeholder` in the template's remaining
    // text, matched without regard to (ASCII) letter case, by `value`, inserted
    // as it stands.
    EXCommand& fill(std::string_view placeholder, std::string_view value);

    // The command as filled so far.
    std::string toString() const;

private:
    struct Piece {
        std::string text;
        bool isTemplate;
    };
    std::vector<Piece> _pieces;
};
