/*
 * Turns an HTML text into a WebDocument: a list of blocks (headings, paragraphs, list items and
 * images) made of runs that carry bold and link flags, plus a title. parse scans for tags, skips
 * comments, declarations and the contents of script, style and head, and feeds text and tags to
 * WebDocumentBuilder. The builder keeps one open block, a stack of lists, a stack of links and a
 * bold depth. It closes the open block when a block tag starts or ends. Character references are
 * decoded in text and in attribute values. resolve turns link targets and image sources into file
 * paths under the base folder and refuses anything else.
 */
#include "platform/ui/WebDocument.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "platform/foundation/Text.h"

namespace kv::ui {

namespace {

// Lowers each byte; the cast to unsigned char keeps bytes above 127 from reaching std::tolower as
// negative values.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A fixed set of ASCII blanks, so the result does not depend on the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Names may also contain '-', '_' and ':', so a name such as "o:p" reads as one tag name.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':'; }

std::optional<char32_t> namedEntity(const std::string& name) {
    static const std::map<std::string, char32_t> names = {
        {"amp", U'&'},     {"lt", U'<'},       {"gt", U'>'},     {"quot", U'"'},     {"apos", U'\''},
        {"nbsp", 0x00A0},  {"zwnj", 0x200C},   {"zwj", 0x200D},  {"lrm", 0x200E},    {"rlm", 0x200F},
        {"laquo", 0x00AB}, {"raquo", 0x00BB},  {"copy", 0x00A9}, {"reg", 0x00AE},    {"ndash", 0x2013},
        {"mdash", 0x2014}, {"hellip", 0x2026}, {"bull", 0x2022}, {"middot", 0x00B7}, {"times", 0x00D7},
    };
    // The lookup is exact; callers lowercase the name first, so "&AMP;" matches as well.
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Decodes the character references of a text.
std::string decodeEntities(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '&') {
            out += s[i++];
            continue;
        }
        // A reference needs a ';' within 12 characters of the '&'; otherwise the '&' is copied as
        // text, as in "AT&T".
        size_t semi = s.find(';', i + 1);
        if (semi == std::string_view::npos || semi - i > 12) {
            out += s[i++];
            continue;
        }
        std::string_view body = s.substr(i + 1, semi - i - 1);
        std::optional<char32_t> cp;
        if (!body.empty() && body[0] == '#') {
            bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
            std::string_view digits = body.substr(hex ? 2 : 1);
            // At most 8 digits keeps the value inside uint32_t (0xFFFFFFFF or 99999999 at most).
            if (!digits.empty() && digits.size() <= 8) {
                uint32_t v = 0;
                bool ok = true;
                for (char c : digits) {
                    int d;
                    if (c >= '0' && c <= '9') d = c - '0';
                    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
                    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                    else {
                        ok = false;
                        break;
                    }
                    v = v * (hex ? 16 : 10) + static_cast<uint32_t>(d);
                }
                if (ok) {
                    // Zero, values past U+10FFFF and surrogate halves become U+FFFD: "&#233;"
                    // gives é, while "&#xD800;" gives the replacement character.
                    bool valid = v != 0 && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF);
                    cp = valid ? static_cast<char32_t>(v) : U'\uFFFD';
                }
            }
        } else {
            cp = namedEntity(lower(body));
        }
        // For an unknown name or a bad digit, only the '&' is copied and scanning resumes after
        // it, so the rest of the reference comes out literally.
        if (!cp) {
            out += s[i++];
            continue;
        }
        text::appendUtf8(out, *cp);
        i = semi + 1;
    }
    return out;
}

std::string percentDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            // Turns "%41" into 'A'; a '%' without two hex digits after it is kept as it is.
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Where `needle` (lower case) first occurs at or after `from`, ignoring case; npos when nowhere.
size_t findIgnoringCase(std::string_view s, const std::string& needle, size_t from) {
    // An empty needle answers npos rather than `from`; a `from` past the end also answers npos.
    if (needle.empty() || s.size() < needle.size()) return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= s.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && std::tolower(static_cast<unsigned char>(s[i + k])) == needle[k]) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

struct Tag {
    std::string name;
    bool closing = false;
    std::map<std::string, std::string> attributes;
};

// Reads a tag starting just after '<'; answers none when this is no tag.
std::optional<Tag> readTag(std::string_view s, size_t& pos) {
    // Works on a copy of the position; the caller's position moves only when a tag is answered,
    // either past its '>' or to the end of the text.
    size_t p = pos;
    Tag tag;
    if (p < s.size() && s[p] == '/') {
        tag.closing = true;
        ++p;
    }
    // "< b" or "<3" is no tag, so the caller keeps the '<' as text.
    if (p >= s.size() || !isNameStart(s[p])) return std::nullopt;
    size_t start = p;
    while (p < s.size() && isNameChar(s[p])) ++p;
    tag.name = lower(s.substr(start, p - start));
    // Slashes are skipped like blanks, so "<br/>" and "<img src=x />" end normally.
    while (p < s.size()) {
        while (p < s.size() && (isSpace(s[p]) || s[p] == '/')) ++p;
        if (p >= s.size()) break;
        if (s[p] == '>') {
            pos = p + 1;
            return tag;
        }
        size_t nameStart = p;
        while (p < s.size() && !isSpace(s[p]) && s[p] != '=' && s[p] != '>' && s[p] != '/') ++p;
        std::string name = lower(s.substr(nameStart, p - nameStart));
        if (name.empty()) {
            ++p;  // a stray character such as a quote
            continue;
        }
        while (p < s.size() && isSpace(s[p])) ++p;
        std::string value;
        if (p < s.size() && s[p] == '=') {
            ++p;
            while (p < s.size() && isSpace(s[p])) ++p;
            // A quoted value runs to the matching quote, or to the end of the text when the quote
            // is never closed.
            if (p < s.size() && (s[p] == '"' || s[p] == '\'')) {
                char quote = s[p++];
                size_t end = s.find(quote, p);
                if (end == std::string_view::npos) end = s.size();
                value = decodeEntities(s.substr(p, end - p));
                p = std::min(end + 1, s.size());
            } else {
                size_t valueStart = p;
                while (p < s.size() && !isSpace(s[p]) && s[p] != '>') ++p;
                value = decodeEntities(s.substr(valueStart, p - valueStart));
            }
        }
        // emplace keeps the first of any repeated attribute; an attribute without '=' gets an
        // empty value.
        tag.attributes.emplace(name, value);
    }
    // The text ended inside the tag: what was read of it counts.
    pos = s.size();
    return tag;
}

}  // namespace

// Joins the runs' text, without the bold and link information.
std::string WebBlock::text() const {
    std::string out;
    for (auto& run : runs) out += run.text;
    return out;
}

// Collects parse events into the document. current_ with open_ is the block being filled, bold_
// counts nested b/strong tags, links_ stacks the href of each open a tag, and lists_ stacks the
// open lists.
class WebDocumentBuilder {
public:
    WebDocumentBuilder(WebDocument& document, const std::string& base) : doc_(document), base_(base) {}

    void text(std::string_view raw) {
        std::string decoded = decodeEntities(raw);
        // Title text is gathered as it comes; finish folds its blanks.
        if (inTitle_) {
            title_ += decoded;
            return;
        }
        // Runs of blanks fold into one, kept with the text before them; a
        // block or line never starts with one (closeBlock drops the last).
        std::string folded;
        for (char c : decoded) {
            if (!isSpace(c)) {
                folded += c;
                continue;
            }
            // A blank at the very start is dropped when no block is open or the open block already
            // ends in a blank or a break. Example: "a  b\n c" folds to "a b c".
            bool afterSpace = folded.empty() ? (!open_ || endsWithBlank()) : folded.back() == ' ';
            if (!afterSpace) folded += ' ';
        }
        if (!folded.empty()) append(folded);
    }

    void lineBreak() { append("\n"); }

    void startTag(const Tag& tag) {
        const std::string& n = tag.name;
        // h1 to h6; the level is the digit, so "h3" gives 3.
        if (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6') {
            openBlock(WebBlockKind::Heading);
            current_.level = n[1] - '0';
        } else if (n == "p") {
            openBlock(WebBlockKind::Paragraph);
        } else if (n == "div" || n == "blockquote" || n == "center" || n == "table" || n == "tr" || n == "hr" ||
                   n == "body" || n == "section" || n == "article") {
            // These tags only end the open block; text after them opens a new paragraph through
            // append.
            closeBlock();
        } else if (n == "br") {
            lineBreak();
        } else if (n == "ul" || n == "ol") {
            closeBlock();
            // Each open list keeps whether it is ordered and how many items it has had so far.
            lists_.push_back({n == "ol", 0});
        } else if (n == "li") {
            openBlock(WebBlockKind::ListItem);
            // An li outside any list gets an unordered list of its own, which stays until the next
            // closing ul or ol.
            if (lists_.empty()) lists_.push_back({false, 0});
            current_.ordered = lists_.back().ordered;
            // The third li of an ol gets number 3; the outermost list has depth 0.
            current_.number = ++lists_.back().count;
            current_.depth = static_cast<int>(lists_.size()) - 1;
        } else if (n == "b" || n == "strong") {
            ++bold_;
        } else if (n == "a") {
            auto it = tag.attributes.find("href");
            // An a tag without href pushes an empty link, so its closing tag still pops the
            // matching entry; runs under it are not linked.
            links_.push_back(it == tag.attributes.end() ? "" : it->second);
        } else if (n == "img") {
            // An image is a block of its own, so it splits the text around it into separate
            // blocks.
            closeBlock();
            WebBlock image;
            image.kind = WebBlockKind::Image;
            if (auto it = tag.attributes.find("src"); it != tag.attributes.end()) image.imageSource = it->second;
            if (auto it = tag.attributes.find("alt"); it != tag.attributes.end()) image.alt = it->second;
            // imagePath stays empty when resolve refuses the source.
            image.imagePath = WebDocument::resolve(base_, image.imageSource);
            doc_.blocks_.push_back(std::move(image));
        } else if (n == "title") {
            inTitle_ = true;
        }
    }

    void endTag(const Tag& tag) {
        const std::string& n = tag.name;
        // hr, section and article close a block only when they start; their end tags fall through
        // and do nothing.
        if ((n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6') || n == "p" || n == "li" || n == "div" ||
            n == "blockquote" || n == "center" || n == "table" || n == "tr" || n == "body") {
            closeBlock();
        } else if (n == "ul" || n == "ol") {
            closeBlock();
            if (!lists_.empty()) lists_.pop_back();
        } else if (n == "b" || n == "strong") {
            // Clamps at zero, so a stray </b> cannot cancel a later <b>.
            bold_ = std::max(0, bold_ - 1);
        } else if (n == "a") {
            if (!links_.empty()) links_.pop_back();
        } else if (n == "title") {
            inTitle_ = false;
        }
    }

    void finish() {
        closeBlock();
        // Folds runs of blanks into one space and drops leading and trailing blanks: "  My\n Page
        // " becomes "My Page".
        std::string t;
        bool space = false;
        for (char c : title_) {
            if (isSpace(c)) {
                space = !t.empty();
                continue;
            }
            if (space) t += ' ';
            space = false;
            t += c;
        }
        doc_.title_ = t;
    }

private:
    struct List {
        bool ordered;
        int count;
    };

    // Whether the open block is empty or ends in a blank or a line break.
    bool endsWithBlank() const {
        if (current_.runs.empty()) return true;
        const std::string& last = current_.runs.back().text;
        return last.empty() || last.back() == '\n' || last.back() == ' ';
    }

    void openBlock(WebBlockKind kind) {
        // Closing first means an unclosed <p> followed by another <p> still yields two blocks.
        closeBlock();
        current_ = WebBlock{};
        current_.kind = kind;
        open_ = true;
    }

    void append(const std::string& text) {
        if (!open_) {
            if (text == "\n" || text == " ") return;  // nothing to show between blocks
            openBlock(WebBlockKind::Paragraph);
        }
        std::string link = links_.empty() ? "" : links_.back();
        bool bold = bold_ > 0;
        // Text with the same bold state and link as the last run joins that run; a change starts a
        // new run, whose link path is resolved once.
        if (!current_.runs.empty() && current_.runs.back().bold == bold && current_.runs.back().link == link) {
            current_.runs.back().text += text;
            return;
        }
        WebRun run;
        run.text = text;
        run.bold = bold;
        run.link = link;
        if (!link.empty()) run.linkPath = WebDocument::resolve(base_, link);
        current_.runs.push_back(std::move(run));
    }

    void closeBlock() {
        if (!open_) return;
        open_ = false;
        // Trailing blanks and breaks go; a block left empty is dropped.
        while (!current_.runs.empty()) {
            std::string& t = current_.runs.back().text;
            while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.pop_back();
            if (!t.empty()) break;
            current_.runs.pop_back();
        }
        // A block that ended up empty, such as "<p> </p>", is dropped.
        if (current_.runs.empty()) return;
        doc_.blocks_.push_back(std::move(current_));
        // Resets the moved-from block so the next block starts clean.
        current_ = WebBlock{};
    }

    WebDocument& doc_;
    // Refers to the base string given to parse, so the builder must not outlive that call.
    const std::string& base_;
    WebBlock current_;
    bool open_ = false;
    int bold_ = 0;
    std::vector<std::string> links_;
    std::vector<List> lists_;
    bool inTitle_ = false;
    std::string title_;
};

WebDocument WebDocument::parse(std::string_view input, const std::string& base) {
    std::string cleaned;
    // Invalid UTF-8 is repaired by a round trip through UTF-16; `cleaned` owns the repaired bytes
    // that `input` then views, so it must live until parsing ends.
    if (!text::isValidUtf8(input)) {
        cleaned = text::toUtf8(text::toUtf16(input));
        input = cleaned;
    }
    WebDocument doc;
    WebDocumentBuilder builder(doc, base);
    const std::string_view s = input;
    size_t pos = 0;
    size_t textStart = 0;
    // Sends the pending text from textStart up to `end` to the builder, if there is any.
    auto flushText = [&](size_t end) {
        if (end > textStart) builder.text(s.substr(textStart, end - textStart));
    };
    while (pos < s.size()) {
        if (s[pos] != '<') {
            ++pos;
            continue;
        }
        // Comments, declarations and processing instructions hold no text.
        if (s.compare(pos, 4, "<!--") == 0) {
            flushText(pos);
            // An unclosed comment swallows the rest of the input.
            size_t end = s.find("-->", pos + 4);
            pos = end == std::string_view::npos ? s.size() : end + 3;
            textStart = pos;
            continue;
        }
        // Declarations and instructions such as "<!DOCTYPE html>" or "<?xml ...?>" are skipped up
        // to the next '>'.
        if (pos + 1 < s.size() && (s[pos + 1] == '!' || s[pos + 1] == '?')) {
            flushText(pos);
            size_t end = s.find('>', pos);
            pos = end == std::string_view::npos ? s.size() : end + 1;
            textStart = pos;
            continue;
        }
        size_t after = pos + 1;
        auto tag = readTag(s, after);
        if (!tag) {
            ++pos;  // a lone '<' is text
            continue;
        }
        // Text before a tag is sent only once the '<' proves to start a real tag.
        flushText(pos);
        pos = after;
        textStart = pos;
        if (tag->closing) {
            builder.endTag(*tag);
            continue;
        }
        if (tag->name == "script" || tag->name == "style" || tag->name == "head") {
            // Skip to the matching end tag (the title inside head is read on the way).
            size_t end = findIgnoringCase(s, "</" + tag->name, pos);
            // Only the first "<title" inside head is read. The builder is called as if the title
            // tags had arrived normally, so its text is decoded like any other text.
            if (tag->name == "head") {
                size_t titleStart = findIgnoringCase(s, "<title", pos);
                if (titleStart < end) {
                    size_t open = s.find('>', titleStart);
                    size_t titleEnd = findIgnoringCase(s, "</title", titleStart);
                    if (open != std::string_view::npos && titleEnd != std::string_view::npos && open < titleEnd) {
                        Tag title;
                        title.name = "title";
                        builder.startTag(title);
                        builder.text(s.substr(open + 1, titleEnd - open - 1));
                        builder.endTag(title);
                    }
                }
            }
            // An unclosed script, style or head drops the rest of the input.
            if (end == std::string_view::npos) {
                pos = s.size();
            } else {
                // The end tag may carry blanks or attributes before its '>', as in "</script >".
                size_t gt = s.find('>', end);
                pos = gt == std::string_view::npos ? s.size() : gt + 1;
            }
            textStart = pos;
            continue;
        }
        builder.startTag(*tag);
    }
    // Sends any text left after the last tag; finish then closes the last block and sets the
    // title.
    flushText(s.size());
    builder.finish();
    return doc;
}

// Drops any fragment or query first, so "#top" and "?a=1" alone resolve to "". Only relative
// paths, plain or behind a "file:" scheme, give a path; every refusal answers "".
std::string WebDocument::resolve(const std::string& base, const std::string& reference) {
    std::string ref = reference;
    size_t cut = ref.find_first_of("#?");
    if (cut != std::string::npos) ref.erase(cut);
    if (ref.empty()) return "";
    // A scheme: letters (and + - .) up to a ':' that comes before any '/'.
    size_t colon = ref.find(':');
    size_t slash = ref.find('/');
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
        std::string scheme = lower(ref.substr(0, colon));
        // Any other scheme, such as http or mailto, is refused.
        if (scheme != "file") return "";
        ref = ref.substr(colon + 1);
        while (ref.rfind("//", 0) == 0) ref.erase(0, 1);
    }
    ref = percentDecode(ref);
    // Absolute paths are refused; a reference must stay under the base folder.
    if (ref.empty() || ref[0] == '/') return "";

    std::string root = base;
    if (lower(root.substr(0, 7)) == "file://") root = root.substr(7);
    root = percentDecode(root);
    while (root.size() > 1 && root.back() == '/') root.pop_back();

    std::vector<std::string> parts;
    size_t start = 0;
    // Example: base "/docs/" and reference "img/../pics/./a%20b.png" decode to "img/../pics/./a
    // b.png"; ".." pops "img" and "." is skipped, giving "/docs/pics/a b.png". A ".." above the
    // base is refused.
    while (start <= ref.size()) {
        size_t end = ref.find('/', start);
        if (end == std::string::npos) end = ref.size();
        std::string part = ref.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return "";  // out of the base folder
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    // A reference that names no file, such as "." or "a/..", resolves to "".
    if (parts.empty()) return "";
    std::string path = root;
    for (auto& part : parts) {
        // With an empty base, the result is the normalized relative path itself.
        if (!path.empty() && path.back() != '/') path += '/';
        path += part;
    }
    return path;
}

}  // namespace kv::ui
