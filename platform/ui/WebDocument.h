#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

// A piece of text of one look.
struct WebRun {
    std::string text;  // may hold "\n" for a line break
    bool bold = false;
    // The link's target as written, and the local file it names (resolved
    // against the page's base; empty when it names none).
    std::string link;
    std::string linkPath;

    friend bool operator==(const WebRun&, const WebRun&) = default;
};

enum class WebBlockKind { Heading, Paragraph, ListItem, Image };

// One block of a page, top to bottom.
struct WebBlock {
    WebBlockKind kind = WebBlockKind::Paragraph;
    int level = 0;         // headings: 1 to 6
    bool ordered = false;  // list items: numbered or bulleted
    int number = 0;        // list items: position in their list, from 1
    int depth = 0;         // list items: 0 for an outer list
    std::vector<WebRun> runs;
    // Images: the source as written, the local file it names (empty when it
    // names none inside the base), the alternative text.
    std::string imageSource;
    std::string imagePath;
    std::string alt;

    // The runs' texts together.
    std::string text() const;
};

// The small HTML subset of the help pages, read into blocks the renderer
// draws: headings h1-h6, paragraphs (p, div, br), bulleted and numbered lists
// (ul, ol, li, nested), bold (b, strong), links (a href) and images (img src,
// alt) by names relative to the page's base. Other tags are passed over with
// their text kept; head, title, script and style hold no page text. Character
// references (&amp;, &#1711;, &#x6F0; and the usual names) are decoded, runs
// of blanks fold into one. Any input gives a document; nothing is refused.
class WebDocument {
public:
    // `base`: the folder the page's relative names start from, as a path or
    // a file:// location.
    static WebDocument parse(std::string_view html, const std::string& base);

    const std::vector<WebBlock>& blocks() const { return blocks_; }
    const std::string& title() const { return title_; }
    bool isEmpty() const { return blocks_.empty(); }

    // The file a relative reference names inside the base folder; empty for
    // a reference with a scheme other than file:, an absolute path, or one
    // that climbs out of the base.
    static std::string resolve(const std::string& base, const std::string& reference);

private:
    friend class WebDocumentBuilder;
    std::vector<WebBlock> blocks_;
    std::string title_;
};

}  // namespace kv::ui
