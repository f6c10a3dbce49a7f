#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;
using kv::render::Renderer;
using rendertest::inkIn;
using rendertest::near;
using rendertest::pixelAt;

namespace {

const Color kRed = Color::rgb(255, 0, 0);
const Color kBlue = Color::rgb(0, 0, 255);
const Color kGreen = Color::rgb(0, 128, 0);

ViewPtr box(const Rect& frame, const Color& color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

class RendererTest : public kvtest::AppTest {
protected:
    void TearDown() override {
        Window::clearKeyWindow();
        Application::Current().reset();
        AppTest::TearDown();
    }
    Renderer renderer;
};

}  // namespace

TEST_F(RendererTest, AWindowRendersAtTheScreensPixelSize) {
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    window->addSubview(box({0, 20, 320, 548}, Color::white()));
    auto surface = renderer.render(*window, 2);
    // A window not yet shown is all black.
    EXPECT_TRUE(near(pixelAt(surface.get(), 320, 600), Color::black()));
    window->makeKeyAndVisible();
    surface = renderer.render(*window, 2);
    EXPECT_EQ(cairo_image_surface_get_width(surface.get()), 640);
    EXPECT_EQ(cairo_image_surface_get_height(surface.get()), 1136);
    // The status bar is black; the content below it is what the view says.
    EXPECT_TRUE(near(pixelAt(surface.get(), 320, 2), Color::black()));
    EXPECT_TRUE(near(pixelAt(surface.get(), 320, 600), Color::white()));

    Application::Current().setStatusBarHidden(true);
    window->subviews()[0]->setFrame({0, 0, 320, 568});
    surface = renderer.render(*window, 1);
    EXPECT_EQ(cairo_image_surface_get_width(surface.get()), 320);
    EXPECT_TRUE(near(pixelAt(surface.get(), 160, 2), Color::white()));
}

TEST_F(RendererTest, TreeWalkHonoursHiddenAlphaClippingAndScrollOffset) {
    struct Case {
        const char* name;
        std::function<void(View& root)> build;
        Point probe;
        Color expected;
    };
    const Case cases[] = {
        {"later subviews paint over earlier ones",
         [](View& r) {
             r.addSubview(box({0, 0, 50, 50}, kRed));
             r.addSubview(box({0, 0, 50, 50}, kBlue));
         },
         {25, 25},
         kBlue},
        {"a hidden view is skipped with its subviews",
         [](View& r) {
             auto hidden = box({0, 0, 50, 50}, kRed);
             hidden->addSubview(box({0, 0, 50, 50}, kRed));
             hidden->setHidden(true);
             r.addSubview(hidden);
         },
         {25, 25},
         Color::white()},
        {"a transparent view is skipped",
         [](View& r) {
             auto v = box({0, 0, 50, 50}, kRed);
             v->setAlpha(0);
             r.addSubview(v);
         },
         {25, 25},
         Color::white()},
        {"half alpha blends",
         [](View& r) {
             auto v = box({0, 0, 50, 50}, kBlue);
             v->setAlpha(0.5);
             r.addSubview(v);
         },
         {25, 25},
         Color{0.5, 0.5, 1, 1}},
        {"subviews sit in their superview's coordinates",
         [](View& r) {
             auto outer = box({40, 40, 60, 60}, kRed);
             outer->addSubview(box({10, 10, 20, 20}, kBlue));
             r.addSubview(outer);
         },
         {55, 55},
         kBlue},
        {"a clipping view hides what sticks out",
         [](View& r) {
             auto outer = box({0, 0, 50, 50}, kRed);
             outer->setClipsToBounds(true);
             outer->addSubview(box({0, 0, 100, 100}, kBlue));
             r.addSubview(outer);
         },
         {75, 75},
         Color::white()},
        {"without clipping it shows",
         [](View& r) {
             auto outer = box({0, 0, 50, 50}, kRed);
             outer->addSubview(box({0, 0, 100, 100}, kBlue));
             r.addSubview(outer);
         },
         {75, 75},
         kBlue},
        {"the bounds origin scrolls the subviews",
         [](View& r) {
             auto scroller = box({0, 0, 100, 100}, kRed);
             scroller->setClipsToBounds(true);
             scroller->addSubview(box({0, 0, 100, 60}, kBlue));
             scroller->addSubview(box({0, 60, 100, 200}, kGreen));
             scroller->setBoundsOrigin({0, 50});
             r.addSubview(scroller);
         },
         {50, 15},
         kGreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = box({0, 0, 100, 100}, Color::white());
        c.build(*root);
        auto surface = renderer.render(*root, 2);
        EXPECT_TRUE(near(pixelAt(surface.get(), int(c.probe.x * 2), int(c.probe.y * 2)), c.expected));
    }
}

TEST_F(RendererTest, PinnedFontsDrawPersianInNotoAndLatinInDejaVu) {
    EXPECT_NE(kv::render::Fonts::configurationFile(), "");
    EXPECT_NE(kv::render::Fonts::fileForText("سپرده‌های من").find("NotoSansArabic-Regular.ttf"),
              std::string::npos);
    EXPECT_NE(kv::render::Fonts::fileForText("سپرده", true).find("NotoSansArabic-Bold.ttf"), std::string::npos);
    EXPECT_NE(kv::render::Fonts::fileForText("Deposits").find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(kv::render::Fonts::fileForText("Deposits", true).find("DejaVuSans-Bold.ttf"), std::string::npos);
}

// The alignment a label asks for is where its ink lands, whatever the
// direction of its text: pango must not mirror it for Persian.
TEST_F(RendererTest, LabelsAreDrawnWithTheAlignmentTheyAskFor) {
    struct Case {
        const char* text;
        TextAlignment alignment;
        bool inkLeft, inkRight;
    };
    const Case cases[] = {
        {"Balance", TextAlignment::Left, true, false},      {"Balance", TextAlignment::Right, false, true},
        {"موجودی", TextAlignment::Left, true, false},       {"موجودی", TextAlignment::Right, false, true},
        {"حساب ATM ۱۲۳", TextAlignment::Left, true, false}, {"حساب ATM ۱۲۳", TextAlignment::Right, false, true},
        {"موجودی", TextAlignment::Center, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(static_cast<int>(c.alignment)));
        auto root = box({0, 0, 300, 40}, Color::white());
        auto label = std::make_shared<Label>(Rect{0, 0, 300, 40});
        label->setText(c.text);
        label->setTextAlignment(c.alignment);
        root->addSubview(label);
        auto s = renderer.render(*root, 1);
        const int left = inkIn(s.get(), 0, 0, 100, 40, Color::white());
        const int middle = inkIn(s.get(), 130, 0, 170, 40, Color::white());
        const int right = inkIn(s.get(), 200, 0, 300, 40, Color::white());
        EXPECT_EQ(left > 0, c.inkLeft);
        EXPECT_EQ(right > 0, c.inkRight);
        if (c.alignment == TextAlignment::Center) {
            EXPECT_GT(middle, 0);
        }
    }
}

TEST_F(RendererTest, LabelTextIsCentredVerticallyInItsColourWithItsShadow) {
    auto root = box({0, 0, 200, 60}, Color::white());
    auto label = std::make_shared<Label>(Rect{0, 0, 200, 60});
    label->setText("███");  // full blocks: solid ink to sample
    label->setFont(Font::systemFont(20));
    label->setTextColor(kBlue);
    label->setTextAlignment(TextAlignment::Center);
    root->addSubview(label);
    auto s = renderer.render(*root, 2);
    EXPECT_TRUE(near(pixelAt(s.get(), 200, 60), kBlue, 12));
    EXPECT_EQ(inkIn(s.get(), 0, 0, 400, 20, Color::white()), 0);     // nothing at the top
    EXPECT_EQ(inkIn(s.get(), 0, 100, 400, 120, Color::white()), 0);  // nothing at the bottom

    label->setShadowColor(kRed);
    s = renderer.render(*root, 2);
    EXPECT_GT(inkIn(s.get(), 0, 0, 400, 60, Color::white()), 0);
}

TEST_F(RendererTest, ALongSingleLineIsCutAndMultiLineTextWraps) {
    const std::string longText = "The quick brown fox jumps over the lazy dog again and again";
    auto& text = renderer.text();
    const Size one = text.measure(longText, Font::standard(), 150, 1);
    const Size many = text.measure(longText, Font::standard(), 150, 0);
    const Size two = text.measure(longText, Font::standard(), 150, 2);
    EXPECT_LE(one.width, 150.5);
    EXPECT_GT(many.height, one.height * 2.5);
    EXPECT_NEAR(two.height, one.height * 2, 1);
}

// A number kept between LEFT-TO-RIGHT ISOLATE and POP DIRECTIONAL ISOLATE is
// never broken: when it is a little wider than the box, the wrapped text is
// set smaller so that it stays on one line; plain text of that width wraps.
TEST_F(RendererTest, AnIsolatedNumberWiderThanTheBoxIsSetSmallerNotBroken) {
    auto& text = renderer.text();
    const std::string iban = "IR160990000002019999000001";
    const Size natural = text.measure(iban, Font::standard(), 0, 1);
    const double box = natural.width * 0.95;
    const Size plain = text.measure(iban, Font::standard(), box, 0);
    const Size isolated = text.measure("\u2066" + iban + "\u2069", Font::standard(), box, 0);
    EXPECT_GT(plain.height, natural.height * 1.5) << "plain text is broken across two lines";
    EXPECT_LT(isolated.height, natural.height * 1.5) << "the isolated number stays on one line";
    EXPECT_LE(isolated.width, box + 0.5);
}

TEST_F(RendererTest, ALabelWithAMinimumSizeShrinksThenWrapsBeforeItIsCut) {
    auto& text = renderer.text();
    kv::render::TextStyle style;
    style.font = Font::boldSystemFont(17);
    struct Case {
        const char* text;
        double width;
        int lines;
        double minimum;
        bool sameSize;  // set at the font's own size
        int linesUsed;  // 1 or the label's lines
        bool cut;       // still cut at the end
    };
    const Case cases[] = {
        {"Transfers", 232, 2, 13, true, 1, false},                                                // fits as it is
        {"Limits to own deposits", 200, 2, 13, false, 1, false},                                  // smaller, one line
        {"سقف انتقال به سپرده‌های خود", 210, 2, 13, false, 1, false},     // the same in Persian
        {"Limits to transfers to the deposits of other customers", 232, 2, 13, false, 2, false},  // wraps
        {"Limits to own deposits", 170, 1, 0, true, 1, true},  // no minimum: cut as before
        {"Limits to transfers to the deposits of other customers of the bank", 120, 2, 13, false, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        style.lines = c.lines;
        style.rightToLeft = kv::text::firstStrongIsRightToLeft(c.text);
        const Rect box{0, 0, c.width, 44};
        const auto fitted = text.fitted(c.text, box, style, c.minimum);
        EXPECT_EQ(fitted.font.size == 17, c.sameSize) << fitted.font.size;
        EXPECT_GE(fitted.font.size, c.minimum);
        if (c.minimum > 0) EXPECT_EQ(fitted.lines, c.linesUsed);
        EXPECT_EQ(text.isCut(c.text, fitted.font, c.width, 44, fitted.lines, style.rightToLeft), c.cut);
    }
}

// The size a label is set in is the largest of the sizes a point apart from
// its own down to its minimum at which it fits on one line, else wrapped in
// its lines, else the minimum: the same size as trying each size in turn,
// however few the search tries.
TEST_F(RendererTest, TheFittedSizeIsTheLargestThatFits) {
    auto& text = renderer.text();
    const auto eachSizeInTurn = [&](const std::string& s, const Rect& box, kv::render::TextStyle style,
                                    double minimum) {
        const auto cut = [&](double size, int lines) {
            return text.isCut(s, Font{size, style.font.bold}, box.width(), lines == 1 ? 0 : box.height(), lines,
                              style.rightToLeft, style.alignment);
        };
        for (double size = style.font.size; size >= minimum; size -= 1) {
            if (cut(size, 1)) continue;
            style.font.size = size;
            style.lines = 1;
            return style;
        }
        if (style.lines != 1) {
            for (double size = style.font.size; size >= minimum; size -= 1) {
                if (cut(size, style.lines)) continue;
                style.font.size = size;
                return style;
            }
        }
        style.font.size = minimum;
        return style;
    };
    struct Case {
        const char* text;
        double full;
        double minimum;
        int lines;
        bool bold;
    };
    const Case cases[] = {
        {"Limits to transfers to the deposits of other customers", 17, 9, 2, true},
        {"سقف انتقال به سپرده‌های مشتریان دیگر بانک", 17, 9, 2, true},
        {"Remaining today", 13, 10, 1, false},
        {"۰۲۰۱-۴۴۵۵۶۶۷-۱", 13, 10, 2, false},
        {"Account 0201-4455667-1 (IRR)", 16.5, 8, 3, false},
        {"موجودی قابل برداشت", 15, 7, 2, true},
    };
    int shrunk = 0, wrapped = 0, atMinimum = 0;
    for (const auto& c : cases) {
        for (double width = 30; width <= 330; width += 12) {
            SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(width));
            kv::render::TextStyle style;
            style.font = Font{c.full, c.bold};
            style.lines = c.lines;
            style.rightToLeft = kv::text::firstStrongIsRightToLeft(c.text);
            const Rect box{0, 0, width, 44};
            const auto want = eachSizeInTurn(c.text, box, style, c.minimum);
            const auto got = text.fitted(c.text, box, style, c.minimum);
            EXPECT_EQ(got.font.size, want.font.size);
            EXPECT_EQ(got.lines, want.lines);
            shrunk += want.font.size < c.full && want.lines == 1;
            wrapped += want.lines > 1 && want.font.size > c.minimum;
            atMinimum += want.font.size == c.minimum;
        }
    }
    // The table reaches every outcome.
    EXPECT_GT(shrunk, 0);
    EXPECT_GT(wrapped, 0);
    EXPECT_GT(atMinimum, 0);
}

TEST_F(RendererTest, BadTextNeverStopsTheDrawing) {
    auto root = box({0, 0, 200, 40}, Color::white());
    auto label = std::make_shared<Label>(Rect{0, 0, 200, 40});
    label->setText(std::string("ab\xff\xfe\xc3", 5));
    root->addSubview(label);
    auto s = renderer.render(*root, 1);
    EXPECT_GT(inkIn(s.get(), 0, 0, 200, 40, Color::white()), 0);
}

TEST_F(RendererTest, ButtonsShowTheLookOfTheirState) {
    auto root = box({0, 0, 120, 40}, Color::white());
    auto button = Button::buttonWithType(Button::Type::RoundedRect);
    button->setFrame({0, 0, 120, 40});
    button->setTitle("OK");
    root->addSubview(button);
    auto s = renderer.render(*root, 1);
    EXPECT_TRUE(near(pixelAt(s.get(), 10, 20), Color::white()));
    button->setHighlighted(true);
    s = renderer.render(*root, 1);
    EXPECT_TRUE(near(pixelAt(s.get(), 10, 20), Color::rgb(0x1F, 0x5F, 0x8B)));

    // A disabled button is faded.
    auto custom = std::make_shared<Button>(Rect{0, 0, 120, 40});
    custom->setBackgroundColor(kBlue);
    custom->setTitle("Go");
    auto plain = box({0, 0, 120, 40}, Color::white());
    plain->addSubview(custom);
    custom->setEnabled(false);
    s = renderer.render(*plain, 1);
    auto p = pixelAt(s.get(), 5, 5);
    EXPECT_EQ(p.b, 255);  // the background colour is the view's own
    custom->setEnabled(true);
    custom->setBackgroundImage(Image::named("button-a.png"));
    custom->setBackgroundColor(Color::clear());
    s = renderer.render(*plain, 1);
    const auto enabled = pixelAt(s.get(), 60, 30);
    custom->setEnabled(false);
    s = renderer.render(*plain, 1);
    const auto faded = pixelAt(s.get(), 60, 30);
    EXPECT_GT(faded.r + faded.g + faded.b, enabled.r + enabled.g + enabled.b + 60);
}

TEST_F(RendererTest, ASpinnerShowsOnlyWhileRunning) {
    auto root = box({0, 0, 40, 40}, Color::black());
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::WhiteLarge);
    spinner->setFrame({0, 0, 40, 40});
    root->addSubview(spinner);
    EXPECT_EQ(inkIn(renderer.render(*root, 1).get(), 0, 0, 40, 40, Color::black()), 0);
    spinner->startAnimating();
    EXPECT_GT(inkIn(renderer.render(*root, 1).get(), 0, 0, 40, 40, Color::black()), 20);
}

TEST_F(RendererTest, SnapshotsGoByASafeNameIntoTheOutputFolder) {
    EXPECT_EQ(kv::render::Snapshot::fileName("sign-in_fa"), "sign-in_fa.png");
    EXPECT_EQ(kv::render::Snapshot::fileName("../../etc/x"), "___.._etc_x.png");
    EXPECT_EQ(kv::render::Snapshot::fileName(""), "snapshot.png");

    EXPECT_EQ(kv::render::Snapshot::write("nothing"), "");  // no key window
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    std::string path = kv::render::Snapshot::write("empty-window");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path, kv::files::join(kvtest::outputDirectory(), "empty-window.png"));
    EXPECT_TRUE(kv::files::exists(path));
}

// A secret is drawn as bullets: two secrets of the same length give the same
// picture, whatever their characters; shown in the clear they differ.
TEST_F(RendererTest, SecureTextIsDrawnAsBulletsOnly) {
    auto picture = [&](const std::string& text, bool secure) {
        auto root = box({0, 0, 200, 40}, Color::white());
        auto field = std::make_shared<TextField>(Rect{0, 0, 200, 40});
        field->setSecureTextEntry(secure);
        field->setText(text);
        root->addSubview(field);
        auto s = renderer.render(*root, 1);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x) {
                auto p = pixelAt(s.get(), x, y);
                pixels.push_back(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b));
            }
        return pixels;
    };
    EXPECT_EQ(picture("WWWW", true), picture("i1.!", true));
    EXPECT_NE(picture("WWWW", false), picture("i1.!", false));
    EXPECT_NE(picture("WWWW", true), picture("WWWWW", true));
}

TEST_F(RendererTest, ControlsShowTheirSelection) {
    auto root = box({0, 0, 300, 80}, Color::white());
    auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"A", "B", "C"});
    segments->setFrame({0, 0, 300, 30});
    segments->setSelectedSegmentIndex(2);
    auto dots = std::make_shared<PageControl>(Rect{0, 40, 300, 30});
    dots->setNumberOfPages(3);
    dots->setCurrentPage(0);
    root->addSubview(segments);
    root->addSubview(dots);
    auto s = renderer.render(*root, 2);
    const Color primary = Color::rgb(0x1F, 0x5F, 0x8B);
    // The selected third segment is filled; the first is not.
    EXPECT_TRUE(near(pixelAt(s.get(), 2 * 220, 2 * 5), primary));
    EXPECT_TRUE(near(pixelAt(s.get(), 2 * 20, 2 * 5), Color::white()));
    // Three dots centred on the control, the first one marked: x = 150 - 16, 150, 150 + 16.
    EXPECT_TRUE(near(pixelAt(s.get(), 2 * 134, 2 * 55), primary));
    EXPECT_FALSE(near(pixelAt(s.get(), 2 * 150, 2 * 55), primary));
    EXPECT_FALSE(near(pixelAt(s.get(), 2 * 150, 2 * 55), Color::white()));
}

TEST_F(RendererTest, HelpPagesReadFromTheirOwnSide) {
    struct Case {
        const char* html;
        bool inkLeft, inkRight;
    };
    const Case cases[] = {
        {"<p>Short help</p>", true, false},
        {"<p>راهنمای کوتاه</p>", false, true},
        {"<h1>عنوان</h1><ul><li>یک</li></ul>", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        auto web = std::make_shared<WebView>(Rect{0, 0, 300, 100});
        web->loadHTMLString(c.html, "");
        auto s = renderer.render(*web, 1);
        EXPECT_EQ(inkIn(s.get(), 0, 0, 100, 100, Color::white()) > 0, c.inkLeft);
        EXPECT_EQ(inkIn(s.get(), 200, 0, 300, 100, Color::white()) > 0, c.inkRight);
    }
}

// Help paragraphs stay set from one frame to the next; a paragraph whose
// words, bold runs or width change is set afresh, and drawing a kept one
// lays down the same ink as the first time.
TEST_F(RendererTest, KeptHelpParagraphsFollowTheirChanges) {
    auto web = std::make_shared<WebView>(Rect{0, 0, 300, 120});
    struct Ink {
        int top = 0, below = 0;
    };
    auto draw = [&](const std::string& html, double width) {
        web->setFrame({0, 0, width, 120});
        web->loadHTMLString(html, "");
        auto s = renderer.render(*web, 1);
        return Ink{inkIn(s.get(), 0, 0, static_cast<int>(width), 36, Color::white()),
                   inkIn(s.get(), 0, 36, static_cast<int>(width), 120, Color::white())};
    };
    const std::string plain = "<p>Tap a deposit to see its balance</p>";
    const std::string bold = "<p><b>Tap a deposit to see its balance</b></p>";
    const Ink first = draw(plain, 300);
    const Ink again = draw(plain, 300);
    EXPECT_EQ(again.top, first.top);
    EXPECT_EQ(first.below, 0) << "one line at 300 points";
    EXPECT_GT(draw(bold, 300).top, first.top) << "bold runs are set afresh";
    EXPECT_GT(draw(plain, 120).below, 0) << "a narrower page wraps the kept paragraph again";
    EXPECT_EQ(draw(plain, 300).top, first.top);
}

TEST_F(RendererTest, PaintersTakeTheDirectionTheViewSets) {
    struct Case {
        const char* html;
        TextDirection rootDirection;
        bool inkLeft, inkRight;
    };
    const Case cases[] = {
        {"<p>Help for ATM راهنما</p>", TextDirection::RightToLeft, false, true},
        {"<p>راهنمای ATM کوتاه</p>", TextDirection::LeftToRight, true, false},
        {"<p>راهنمای کوتاه</p>", TextDirection::Auto, false, true},
        // Wholly in the other script: the paragraph keeps its own side.
        {"<p>Short help.</p>", TextDirection::RightToLeft, true, false},
        {"<p>راهنمای کوتاه.</p>", TextDirection::LeftToRight, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        auto root = box({0, 0, 300, 100}, Color::white());
        root->setTextDirection(c.rootDirection);
        auto web = std::make_shared<WebView>(Rect{0, 0, 300, 100});
        web->loadHTMLString(c.html, "");
        root->addSubview(web);
        auto s = renderer.render(*root, 1);
        EXPECT_EQ(inkIn(s.get(), 0, 0, 100, 100, Color::white()) > 0, c.inkLeft);
        EXPECT_EQ(inkIn(s.get(), 200, 0, 300, 100, Color::white()) > 0, c.inkRight);
    }

    // A left-aligned label keeps its alignment; the direction orders its
    // runs: a right-to-left paragraph starts its Latin run at the right end.
    auto root = box({0, 0, 300, 40}, Color::white());
    auto label = std::make_shared<Label>(Rect{0, 0, 300, 40});
    label->setText("ATM موجودی");
    label->setTextAlignment(TextAlignment::Left);
    root->addSubview(label);
    auto ltr = renderer.render(*root, 1);
    root->setTextDirection(TextDirection::RightToLeft);
    auto rtl = renderer.render(*root, 1);
    EXPECT_GT(inkIn(ltr.get(), 0, 0, 100, 40, Color::white()), 0);
    EXPECT_GT(inkIn(rtl.get(), 0, 0, 100, 40, Color::white()), 0);
    bool same = true;
    for (int x = 0; x < 100 && same; ++x)
        for (int y = 0; y < 40 && same; ++y) {
            auto a = pixelAt(ltr.get(), x, y), b = pixelAt(rtl.get(), x, y);
            same = a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        }
    EXPECT_FALSE(same) << "the runs keep their order whatever the view says";
}

// A label and a text field that say "natural" are drawn on the reading side
// of the window they are in, the same views moved from one to the other.
TEST_F(RendererTest, NaturalAlignmentIsDrawnOnTheReadingSideOfTheWindow) {
    auto page = box({0, 0, 300, 80}, Color::white());
    auto label = std::make_shared<Label>(Rect{0, 0, 300, 40});
    label->setText("موجودی");
    label->setTextAlignment(TextAlignment::Natural);
    auto field = std::make_shared<TextField>(Rect{0, 40, 300, 40});
    field->setText("Balance");
    field->setTextAlignment(TextAlignment::Natural);
    page->addSubview(label);
    page->addSubview(field);
    for (auto direction : {TextDirection::RightToLeft, TextDirection::LeftToRight, TextDirection::RightToLeft}) {
        const bool rtl = direction == TextDirection::RightToLeft;
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        auto window = std::make_shared<Window>(Rect{0, 0, 300, 80});
        window->setTextDirection(direction);
        window->addSubview(page);
        auto s = renderer.render(*page, 1);
        for (int top : {0, 40}) {
            EXPECT_EQ(inkIn(s.get(), 0, top, 100, top + 40, Color::white()) > 0, !rtl);
            EXPECT_EQ(inkIn(s.get(), 200, top, 300, top + 40, Color::white()) > 0, rtl);
        }
    }
}

namespace {

// A page of labels as the screens set them: Persian and English, bold and
// regular, dates and amounts in both kinds of digits, a line cut at its end
// and one fitted to its box.
ViewPtr pageOfTexts() {
    auto root = box({0, 0, 320, 260}, Color::white());
    struct Text {
        const char* text;
        Font font;
        TextDirection direction;
        double minimum;
    };
    const Text texts[] = {
        {"سپرده‌های من", Font::boldSystemFont(17), TextDirection::RightToLeft, 0},
        {"۱۴۰۲/۰۸/۲۳، ۲۲:۰۷", Font::systemFont(12), TextDirection::RightToLeft, 0},
        {"موجودی: 12,500,000 ریال", Font::boldSystemFont(15), TextDirection::RightToLeft, 0},
        {"Deposit 0201-4455667-1 (IRR)", Font::systemFont(13), TextDirection::LeftToRight, 0},
        {"• برای دیدن موجودی و صورتحساب، روی سپرده بزنید و صفحه را بکشید", Font::systemFont(15),
         TextDirection::RightToLeft, 0},
        {"Limits to transfers to the deposits of other customers", Font::boldSystemFont(16), TextDirection::LeftToRight,
         11},
    };
    double y = 0;
    for (const auto& t : texts) {
        auto label = std::make_shared<Label>(Rect{10, y, 300, 40});
        label->setText(t.text);
        label->setFont(t.font);
        label->setTextDirection(t.direction);
        label->setTextAlignment(TextAlignment::Natural);
        if (t.minimum > 0) label->setMinimumFontSize(t.minimum);
        root->addSubview(label);
        y += 42;
    }
    return root;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int height = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    if (height != cairo_image_surface_get_height(b) || stride != cairo_image_surface_get_stride(b)) return false;
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       static_cast<size_t>(stride) * static_cast<size_t>(height)) == 0;
}

}  // namespace

// Readying fonts between frames, their glyphs made or not, changes nothing a
// frame shows: the page drawn after it, by the renderer that drew it before
// (with the layouts it kept) and with every text set afresh, is the same,
// pixel for pixel, as drawn by a renderer that readied nothing.
TEST_F(RendererTest, ReadyingFontsChangesNoPixel) {
    auto page = pageOfTexts();
    Renderer plain;
    const auto want = plain.render(*page, 2);
    EXPECT_GT(inkIn(want.get(), 0, 0, 640, 520, Color::white()), 0);

    renderer.render(*page, 2);  // a first frame: its scale is the one readied for
    // Persian letters' glyphs made for two of the fonts, Latin letters' for
    // two others, digits' for all.
    renderer.prepareFonts({Font::systemFont(12), Font::systemFont(13), Font::boldSystemFont(15), Font::systemFont(15)},
                          {Font::boldSystemFont(15), Font::systemFont(12)});
    renderer.prepareFonts({Font::boldSystemFont(16), Font::boldSystemFont(17)},
                          {Font::boldSystemFont(16), Font::boldSystemFont(17)}, true);
    EXPECT_GT(renderer.fontsToPrepare(), 0u);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(renderer.fontsToPrepare(), 0u);
    const auto kept = renderer.render(*page, 2);
    EXPECT_TRUE(samePixels(want.get(), kept.get()));
    renderer.text().clearCache();
    const auto afresh = renderer.render(*page, 2);
    EXPECT_TRUE(samePixels(want.get(), afresh.get()));
}

// Fonts are readied on later turns of the loop, one part a turn: nothing in
// the call, and what comes meanwhile (input posted, a timer due) waits for
// one part at most. A second call adds to the same turns; a renderer gone
// before its turns come leaves them nothing to do.
TEST_F(RendererTest, FontsAreReadiedAPartATurnWithTheLoopsOtherWorkBetween) {
    auto& loop = kv::RunLoop::Current();
    renderer.render(*pageOfTexts(), 2);
    renderer.prepareFonts({Font::systemFont(14), Font::boldSystemFont(14)});
    const size_t parts = renderer.fontsToPrepare();
    ASSERT_GE(parts, 4u);
    size_t leftForInput = 0, leftForTimer = 0;
    loop.post([&] { leftForInput = renderer.fontsToPrepare(); });
    loop.scheduleTimer(0, [&] { leftForTimer = renderer.fontsToPrepare(); });

    loop.runOnce(0);
    EXPECT_EQ(renderer.fontsToPrepare(), parts - 1);
    EXPECT_EQ(leftForInput, parts - 1);
    EXPECT_EQ(leftForTimer, parts - 1);

    renderer.prepareFonts({Font::systemFont(18)});
    const size_t more = renderer.fontsToPrepare();
    EXPECT_GT(more, parts - 1);
    loop.runOnce(0);
    EXPECT_EQ(renderer.fontsToPrepare(), more - 1);
    loop.runUntilIdle();
    EXPECT_EQ(renderer.fontsToPrepare(), 0u);

    {
        Renderer gone;
        gone.prepareFonts({Font::systemFont(19)});
        EXPECT_GT(gone.fontsToPrepare(), 0u);
    }
    loop.runUntilIdle();
}

// Images are readied after the fonts, one a turn: each then lies decoded in
// the image painter at the path the screen's scale picks. A name the bundle
// does not hold takes its turn and leaves nothing behind.
TEST_F(RendererTest, ImagesAreReadiedOneATurnAfterTheFonts) {
    auto& loop = kv::RunLoop::Current();
    renderer.render(*pageOfTexts(), 2);
    renderer.prepareFonts({Font::systemFont(14)});
    renderer.prepareImages({"ico-deposit", "no-such-image", "button-a"});
    const auto deposit = Image::named("ico-deposit");
    const auto button = Image::named("button-a");
    ASSERT_TRUE(deposit && button);
    ASSERT_FALSE(renderer.images().holds(deposit->path()));

    while (renderer.fontsToPrepare() > 0) {
        EXPECT_EQ(renderer.imagesToPrepare(), 3u);
        loop.runOnce(0);
    }
    EXPECT_FALSE(renderer.images().holds(deposit->path()));
    loop.runOnce(0);
    EXPECT_EQ(renderer.imagesToPrepare(), 2u);
    EXPECT_TRUE(renderer.images().holds(deposit->path()));
    EXPECT_FALSE(renderer.images().holds(button->path()));
    loop.runOnce(0);
    loop.runOnce(0);
    EXPECT_EQ(renderer.imagesToPrepare(), 0u);
    EXPECT_TRUE(renderer.images().holds(button->path()));
    EXPECT_NE(renderer.images().surfaceForPath(button->path()), nullptr);
    loop.runUntilIdle();
}

// Other readying (the calendars) joins the same line of turns ahead of the
// fonts and images still to come, also when asked for after them, one part a
// turn: no turn runs two parts, so a frame waits for one at most.
TEST_F(RendererTest, OtherPartsTakeTurnsOfTheirOwnAheadOfFontsAndImages) {
    auto& loop = kv::RunLoop::Current();
    renderer.render(*pageOfTexts(), 2);
    std::vector<std::string> ran;
    renderer.prepareFonts({Font::systemFont(14)});
    renderer.prepareImages({"ico-deposit"});
    renderer.prepare([&] { ran.push_back("zone:" + std::to_string(renderer.fontsToPrepare())); });
    renderer.prepare([&] { ran.push_back("calendars:" + std::to_string(renderer.fontsToPrepare())); });
    renderer.prepare(nullptr);  // nothing to run takes no turn
    const size_t fonts = renderer.fontsToPrepare();
    EXPECT_EQ(renderer.partsToPrepare(), fonts + 3);
    EXPECT_TRUE(ran.empty());

    loop.runOnce(0);
    EXPECT_EQ(ran, std::vector<std::string>{"zone:" + std::to_string(fonts)});
    loop.runOnce(0);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran.back(), "calendars:" + std::to_string(fonts));
    EXPECT_EQ(renderer.fontsToPrepare(), fonts);
    loop.runOnce(0);
    EXPECT_EQ(renderer.fontsToPrepare(), fonts - 1);
    EXPECT_EQ(renderer.partsToPrepare(), fonts);
    loop.runUntilIdle();
    EXPECT_EQ(renderer.partsToPrepare(), 0u);
    EXPECT_EQ(ran.size(), 2u);
}
