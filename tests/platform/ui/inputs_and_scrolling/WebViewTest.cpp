/*
 * Checks that WebDocument turns a small subset of HTML into a flat list of blocks (headings,
 * paragraphs, list items, images), that it resolves references only inside a base folder, and that
 * WebView keeps the text, base and blocks it was last given. The describe helpers flatten each
 * block into one short string, so each expected parse is written as a list of strings. The parse
 * and resolve tests run tables of cases and stream each input with its failure, so a failing row
 * names itself.
 */
#include <gtest/gtest.h>

#include "platform/ui/WebView.h"
#include "tests/platform/ui/inputs_and_scrolling/InputTestSupport.h"

using namespace kv::ui;

namespace {

// A block written short: kind letter, level or depth/number, text, with
// bold runs in *stars* and links as [text](path).
std::string describe(const WebBlock& b) {
    std::string out;
    switch (b.kind) {
        case WebBlockKind::Heading: out = "h" + std::to_string(b.level) + " "; break;
        case WebBlockKind::Paragraph: out = "p "; break;
        case WebBlockKind::ListItem:
            // Depth counts nesting and number counts position among siblings: the ol nested in the
            // second ul item gives "ol1.1 x" and then "ol1.2 y".
            out = std::string(b.ordered ? "ol" : "ul") + std::to_string(b.depth) + "." + std::to_string(b.number) + " ";
            break;
        // Returns at once, so an image never shows runs, only its resolved path and alt text.
        case WebBlockKind::Image: return "img " + b.imagePath + " (" + b.alt + ")";
    }
    for (auto& r : b.runs) {
        std::string t = r.bold ? "*" + r.text + "*" : r.text;
        // Shows linkPath, the resolved path, not the raw href: 'pag_billing.html#top' with the
        // base "/bundle/help" comes out as "/bundle/help/pag_billing.html", without the fragment.
        out += r.link.empty() ? t : "[" + t + "](" + r.linkPath + ")";
    }
    return out;
}

std::vector<std::string> describe(const std::string& html) {
    std::vector<std::string> out;
    // Every image and link path in the expected blocks is resolved against this base.
    WebDocument doc = WebDocument::parse(html, "/bundle/help");
    for (auto& b : doc.blocks()) out.push_back(describe(b));
    return out;
}

class WebViewTest : public inputtest::InputTest {};

TEST_F(WebViewTest, TheSubsetBecomesBlocks) {
    struct Case {
        std::string html;
        std::vector<std::string> blocks;
    };
    std::vector<Case> cases{
        {"<html><head><title>Help</title><style>p{color:red}</style></head><body><h1>Title</h1>"
         "<p>One   two\n three</p></body></html>",
         {"h1 Title", "p One two three"}},
        {"<H2>Big</H2>text after<br>next line", {"h2 Big", "p text after\nnext line"}},
        {"<p>Pay <b>bills</b> and <strong>more</strong> <a href='pag_billing.html#top'>here</a>.</p>",
         {
             "p Pay *bills* and *more* [here](/bundle/help/pag_billing.html).",
         }},
        {"<ul><li>a</li><li>b<ol><li>x</li><li>y</li></ol></li></ul>", {"ul0.1 a", "ul0.2 b", "ol1.1 x", "ol1.2 y"}},
        {"<p>see <img src=\"img/arrow.png\" alt=\"arrow\"> this</p>",
         {"p see", "img /bundle/help/img/arrow.png (arrow)", "p this"}},
        {"<p>&#1711;&#x6F0; &amp; &lt;b&gt; &zwnj;&laquo;x&raquo; &bogus; & alone</p>",
         {"p \u06AF\u06F0 & <b> \u200C\u00ABx\u00BB &bogus; & alone"}},
        {"<!-- hidden <p>no</p> --><script>document.write('<p>no</p>')</script><p>yes</p>", {"p yes"}},
        {"<p></p><p>   </p><div>loose</div>", {"p loose"}},
        {"a < b and <unknown attr=1>kept</unknown>", {"p a < b and kept"}},
        {"<p><b>unclosed bold", {"p *unclosed bold*"}},
        {"", {}},
    };
    for (auto& c : cases) EXPECT_EQ(describe(c.html), c.blocks) << c.html;
}

TEST_F(WebViewTest, NamesAreFoundInsideTheBaseFolderOnly) {
    struct Case {
        std::string reference;
        std::string path;
    };
    for (auto c : std::vector<Case>{{"a.png", "/b/help/a.png"},
                                    {"./img/../a.png", "/b/help/a.png"},
                                    {"my%20page.html?x=1", "/b/help/my page.html"},
                                    {"file:a.png", "/b/help/a.png"},
                                    {"../secret.txt", ""},
                                    {"img/../../x", ""},
                                    {"/etc/passwd", ""},
                                    {"http://example.com/a.png", ""},
                                    {"#top", ""}}) {
        // An empty result means the reference is refused: it leaves the base, is absolute or
        // remote, or is only a fragment.
        EXPECT_EQ(WebDocument::resolve("/b/help", c.reference), c.path) << c.reference;
        // The same base written as a file URL with a trailing slash must give exactly the same
        // paths.
        EXPECT_EQ(WebDocument::resolve("file:///b/help/", c.reference), c.path) << c.reference;
    }
}

TEST_F(WebViewTest, TheViewKeepsTextBaseAndBlocks) {
    WebView web({0, 0, 320, 460});
    EXPECT_TRUE(web.document().isEmpty());
    web.loadHTMLString("<html><head><title> Card\n help </title></head><h3>Cards</h3></html>", "/res");
    EXPECT_EQ(web.baseLocation(), "/res");
    EXPECT_EQ(web.document().title(), "Card help");
    ASSERT_EQ(web.document().blocks().size(), 1u);
    EXPECT_EQ(web.document().blocks()[0].text(), "Cards");
    // Loading an empty string leaves the document empty again, as before the first load.
    web.loadHTMLString("", "/res");
    EXPECT_TRUE(web.document().isEmpty());
    // Broken UTF-8 comes out valid.
    web.loadHTMLString("<p>\xff\xfe ok</p>", "/res");
    // Each of the two invalid bytes becomes its own U+FFFD, and the text after them is kept.
    EXPECT_EQ(web.document().blocks()[0].text(), "\uFFFD\uFFFD ok");
}

}  // namespace
