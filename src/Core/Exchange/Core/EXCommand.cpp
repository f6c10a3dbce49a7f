/*
 * Fills a command template so that filled values are never searched again. The command is a list
 * of pieces, each either still template text or an inserted value, and fill only ever splits
 * template pieces. toString joins the pieces in order, so the text is put together only when asked
 * for.
 */
#include "src/Core/Exchange/Core/EXCommand.h"

namespace {

// ASCII letters only; UTF-8 bytes above 127 must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

size_t findIgnoringCase(std::string_view text, std::string_view piece, size_t from) {
    // An empty or over-long piece cannot match, e.g. text "ab" with piece "abc" returns npos at
    // once.
    if (piece.empty() || piece.size() > text.size()) return std::string_view::npos;
    for (size_t i = from; i + piece.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < piece.size() && lower(text[i + k]) == lower(piece[k])) ++k;
        if (k == piece.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

EXCommand::EXCommand(std::string templateText) { _pieces.push_back({std::move(templateText), true}); }

EXCommand& EXCommand::fill(std::string_view placeholder, std::string_view value) {
    if (placeholder.empty()) return *this;
    std::vector<Piece> out;
    out.reserve(_pieces.size() + 2);
    for (auto& piece : _pieces) {
        // Values filled earlier pass through untouched, which keeps a value holding a placeholder
        // word unchanged.
        if (!piece.isTemplate) {
            out.push_back(std::move(piece));
            continue;
        }
        // The view stays valid while the loop runs, because the old pieces live until _pieces is
        // replaced below.
        std::string_view text = piece.text;
        size_t start = 0;
        size_t at;
        while ((at = findIgnoringCase(text, placeholder, start)) != std::string_view::npos) {
            // Example: template "a X b X" with fill("x", "1") matches at 2 and 6, giving "a ",
            // "1", " b ", "1"; start ends at 7, the text's length, so no tail piece is added.
            if (at > start) out.push_back({std::string(text.substr(start, at - start)), true});
            out.push_back({std::string(value), false});
            start = at + placeholder.size();
        }
        if (start < text.size()) out.push_back({std::string(text.substr(start)), true});
    }
    _pieces = std::move(out);
    return *this;
}

std::string EXCommand::toString() const {
    std::string out;
    for (auto& piece : _pieces) out += piece.text;
    return out;
}
