// The cells drawn left to right (the list cell, the information cell and
// the wide information cell) read from the right where the texts of the
// window they join run right to left, whatever the interface language says;
// the information cell's spanned and fresh title frames turn with them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/TableView.h"
#include "src/View/VWInfoView.h"
#include "src/View/VWInfoViewCell.h"
#include "src/View/VWInfoViewWide.h"
#include "src/View/VWViewCell.h"
#include "tests/view/ViewTestSupport.h"

using namespace viewtest;
using kv::ui::Rect;
using kv::ui::TextAlignment;
using kv::ui::TextDirection;

namespace {

// Where each direct subview of a cell lies, and how its text is aligned when it is a label.
struct Placement {
    Rect frame;
    std::optional<TextAlignment> alignment;
    bool operator==(const Placement& other) const { return frame == other.frame && alignment == other.alignment; }
};
using Placements = std::vector<Placement>;

Placements placementsOf(const kv::ui::View& cell) {
    Placements out;
    for (const auto& sub : cell.subviews()) {
        auto label = std::dynamic_pointer_cast<kv::ui::Label>(sub);
        out.push_back({sub->frame(), label ? std::optional(label->textAlignment()) : std::nullopt});
    }
    return out;
}

// The placements read from the right: mirrored across `width`, left and right alignments swapped.
Placements mirrored(const Placements& drawn, double width) {
    Placements out = drawn;
    for (auto& p : out) {
        p.frame.origin.x = width - p.frame.minX() - p.frame.width();
        if (p.alignment == TextAlignment::Left) p.alignment = TextAlignment::Right;
        else if (p.alignment == TextAlignment::Right) p.alignment = TextAlignment::Left;
    }
    return out;
}

template <class Cell = kv::ui::TableViewCell>
std::shared_ptr<Cell> infoCell(size_t object) {
    return kv::ui::LayoutLoader::loadNamed("VWInfoView").objectAt<Cell>(object);
}

// Shows one row on the page in the window and answers the cell that shows it.
std::shared_ptr<VWInfoViewCell> showRow(VWInfoView& page, kv::ui::View& window, const kv::Value& row) {
    page.setDataSource(kv::Array{kv::Value(kv::Array{row})});
    page.populate();
    window.layoutIfNeeded();
    return page.TableView()->cellForRowAtIndexPath<VWInfoViewCell>({0, 0});
}

class CellDirectionTest : public ViewTest {
protected:
    std::shared_ptr<kv::ui::Window> windowRunning(std::optional<TextDirection> direction) {
        auto made = std::make_shared<kv::ui::Window>(kv::ui::Screen::Current().bounds());
        if (direction) made->setTextDirection(*direction);
        return made;
    }
};

struct CellCase {
    std::string what;
    std::function<std::shared_ptr<kv::ui::TableViewCell>()> make;
};

TEST_F(CellDirectionTest, ACellReadsFromTheRightOnlyInAWindowWhoseTextsRunRightToLeft) {
    const std::vector<CellCase> cases = {
        {"list cell", [] { return std::shared_ptr<kv::ui::TableViewCell>(VWViewCell::createInstance()); }},
        {"information cell", [] { return infoCell(1); }},
        // Drawn symmetric, the wide cell turns onto itself; its value is set
        // off centre here to see it turn.
        {"wide information cell",
         [] {
             auto wide = infoCell<VWInfoViewWide>(2);
             if (auto value = wide ? wide->lblValue() : nullptr) {
                 value->setFrame({10, 4, 200, 63});
                 value->setTextAlignment(TextAlignment::Left);
             }
             return wide;
         }},
    };
    auto rightToLeft = windowRunning(TextDirection::RightToLeft);
    auto leftToRight = windowRunning(TextDirection::LeftToRight);
    auto undecided = windowRunning(std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setLanguage("en");
        auto english = c.make();
        setLanguage("fa");
        auto cell = c.make();
        ASSERT_TRUE(english && cell);
        const auto drawn = placementsOf(*english);
        const double drawnWidth = english->frame().width();
        const auto fromTheRight = mirrored(drawn, drawnWidth);
        ASSERT_NE(drawn, fromTheRight);

        // The language alone turns nothing, nor a table that is in no window yet.
        EXPECT_EQ(placementsOf(*cell), drawn);
        auto table = std::make_shared<kv::ui::View>();
        table->addSubview(cell);
        EXPECT_EQ(placementsOf(*cell), drawn);

        // In the window it turns once, across the width it was drawn at,
        // however wide its row has become.
        cell->setFrame({0, 0, drawnWidth - 20, cell->frame().height()});
        rightToLeft->addSubview(table);
        EXPECT_EQ(placementsOf(*cell), fromTheRight);
        cell->removeFromSuperview();
        table->addSubview(cell);
        EXPECT_EQ(placementsOf(*cell), fromTheRight) << "joining again does not turn it back";

        // A window that sets no direction leaves it as it is; one whose texts
        // run left to right turns it back.
        undecided->addSubview(table);
        EXPECT_EQ(placementsOf(*cell), fromTheRight);
        leftToRight->addSubview(table);
        EXPECT_EQ(placementsOf(*cell), drawn);
    }
}

TEST_F(CellDirectionTest, AnInformationCellsTitleStaysOnTheSideItsTextStartsFrom) {
    auto header = kv::Value(kv::Dictionary{{"Style", 1}, {"Title", "Deposit"}, {"Image", "ico-deposit.png"}});
    auto plain = kv::Value(kv::Dictionary{{"Style", 4}, {"Value", "A note"}});
    // The header is spanned while its table is in no window yet.
    auto page =
        VWInfoView::newInstanceFromClassNameAndDataSource("VWItemViewPage", kv::Array{kv::Value(kv::Array{header})});
    ASSERT_TRUE(page);
    page->setFrame({0, 0, 320, 440});
    page->populate();
    page->layoutIfNeeded();
    auto cell = page->TableView()->cellForRowAtIndexPath<VWInfoViewCell>({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblTitle()->frame(), (Rect{10, 0, 268, 36})) << "up to the image on the right";

    // Shown right to left: the image on the left, the title from the right up to it.
    window->addSubview(page);
    window->layoutIfNeeded();
    EXPECT_EQ(cell->imgImage()->frame(), (Rect{10, 6, 24, 24}));
    EXPECT_EQ(cell->lblTitle()->frame(), (Rect{42, 0, 268, 36}));

    // Reused for a plain row, the title takes back its fresh place on the
    // right, clear of the value on the left...
    ASSERT_EQ(showRow(*page, *window, plain), cell);
    EXPECT_EQ(cell->lblTitle()->frame(), (Rect{180, 0, 130, 36}));
    EXPECT_EQ(cell->lblValue()->frame(), (Rect{10, 0, 170, 36}));

    // ...and spanned again, it lies as it did.
    ASSERT_EQ(showRow(*page, *window, header), cell);
    EXPECT_EQ(cell->lblTitle()->frame(), (Rect{42, 0, 268, 36}));

    // Moved to a window whose texts run left to right, all of it reads from the left again.
    auto leftToRight = std::make_shared<kv::ui::Window>(kv::ui::Screen::Current().bounds());
    leftToRight->setTextDirection(TextDirection::LeftToRight);
    leftToRight->addSubview(page);
    EXPECT_EQ(cell->lblTitle()->frame(), (Rect{10, 0, 268, 36}));
    EXPECT_EQ(cell->imgImage()->frame(), (Rect{286, 6, 24, 24}));
    ASSERT_EQ(showRow(*page, *leftToRight, plain), cell);
    EXPECT_EQ(cell->lblTitle()->frame(), (Rect{10, 0, 130, 36}));
}

}  // namespace
