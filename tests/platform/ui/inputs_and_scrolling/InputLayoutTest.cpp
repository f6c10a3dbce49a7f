/*
 * Parses a layout text that declares one of each input and scrolling view, instantiates it against
 * an Owner, and checks that each view took its listed properties and that the outlets and the one
 * action reached that owner. Views are fetched by name from the instantiate result and cast to
 * their concrete types before their getters are read. A second test feeds texts that each carry
 * one bad value and expects parsing to succeed but instantiation to fail.
 */
#include <gtest/gtest.h>

#include "platform/ui/Layout.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "tests/platform/ui/inputs_and_scrolling/InputTestSupport.h"

using namespace kv::ui;

namespace {

// Every outlet and the action in the layout point here: its counts are what the table and picker
// assertions read back (2 rows per section; 2 components of 5 rows each).
class Owner : public kv::Object,
              public Connectable,
              public TableViewDataSource,
              public TableViewDelegate,
              public PickerViewDataSource,
              public TextFieldDelegate {
public:
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 2; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath&) override {
        return nullptr;  // an empty cell stands in
    }
    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int pickerViewNumberOfRowsInComponent(PickerView&, int) override { return 5; }
    void changed(const kv::ObjectPtr&) { ++changes; }
    const Connections& connections() const override {
        // Built once, on the first call, by extending the base's connections with one action; its
        // selector string is the same text the layout's action line gives after owner.
        static const Connections table(Connectable::connections(), {action("sgc_ValueChanged:", &Owner::changed)});
        return table;
    }
    // Counts calls to changed; the layout sets selectedSegmentIndex, and the test expects this to
    // stay 0, so a value set from a layout file must not fire the action.
    int changes = 0;
};

class InputLayoutTest : public inputtest::InputTest {};

TEST_F(InputLayoutTest, InputViewsTakeTheirPropertiesAndOutletsFromLayoutFiles) {
    std::string error;
    // Indentation nests each control under root. The lines after the blank one wire outlets and
    // the action by view name. The file name and the error pointer let a parse failure show in the
    // assertion below.
    auto layout = Layout::parse(R"(View root
  frame: [0, 0, 320, 460]
  TextField txt
    frame: [10, 10, 300, 31]
    placeholder: "Hint.PIN"
    keyboard: numberPad
    secure: true
    border: roundedRect
    alignment: right
  SegmentedControl sgc
    frame: [10, 50, 300, 30]
    segments: ["M", "W", "D"]
    selectedSegmentIndex: 1
  ScrollView scroller
    frame: [0, 90, 320, 100]
    contentSize: [960, 100]
    paging: true
    showsHorizontalScrollIndicator: false
  PageControl pager
    frame: [0, 190, 320, 20]
    numberOfPages: 3
  TableView table
    frame: [0, 210, 320, 100]
    style: grouped
    rowHeight: 50
  PickerView picker
    frame: [0, 310, 320, 150]
  WebView web
    frame: [0, 0, 320, 460]
    scalesPageToFit: true

outlet table.dataSource = owner
outlet table.delegate = owner
outlet picker.dataSource = owner
outlet txt.delegate = owner
action sgc valueChanged = owner.sgc_ValueChanged:
)",
                                "Test.layout", &error);
    ASSERT_TRUE(layout) << error;
    auto owner = std::make_shared<Owner>();
    auto result = layout->instantiate(owner);
    ASSERT_TRUE(result.ok()) << result.error;

    auto txt = std::dynamic_pointer_cast<TextField>(result.named["txt"]);
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->placeholder(), "Hint.PIN");
    EXPECT_EQ(txt->keyboardType(), KeyboardType::NumberPad);
    EXPECT_TRUE(txt->isSecureTextEntry());
    EXPECT_EQ(txt->borderStyle(), TextBorderStyle::RoundedRect);
    EXPECT_EQ(txt->textAlignment(), TextAlignment::Right);
    // The cast picks the TextFieldDelegate base subobject, which is what the delegate outlet must
    // point to, since Owner has several bases.
    EXPECT_EQ(txt->delegate().get(), static_cast<TextFieldDelegate*>(owner.get()));

    auto sgc = std::dynamic_pointer_cast<SegmentedControl>(result.named["sgc"]);
    ASSERT_TRUE(sgc);
    EXPECT_EQ(sgc->numberOfSegments(), 3);
    EXPECT_EQ(sgc->titleForSegmentAtIndex(2), "D");
    EXPECT_EQ(sgc->selectedSegmentIndex(), 1);
    EXPECT_EQ(owner->changes, 0);

    auto scroller = std::dynamic_pointer_cast<ScrollView>(result.named["scroller"]);
    EXPECT_TRUE(scroller->isPagingEnabled());
    EXPECT_EQ(scroller->contentSize(), (Size{960, 100}));
    EXPECT_FALSE(scroller->showsHorizontalScrollIndicator());
    EXPECT_EQ(std::dynamic_pointer_cast<PageControl>(result.named["pager"])->numberOfPages(), 3);

    auto table = std::dynamic_pointer_cast<TableView>(result.named["table"]);
    EXPECT_EQ(table->style(), TableViewStyle::Grouped);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    // With rowHeight 50 and a 320-wide table, row 1 of section 0 starts one row down: y = 1 × 50 =
    // 50, height 50.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 50, 320, 50}));
    // Both rows fit in the 100-high frame (2 × 50), so two visible cells are expected even though
    // the data source returns nullptr for each.
    EXPECT_EQ(table->visibleCells().size(), 2u);

    auto picker = std::dynamic_pointer_cast<PickerView>(result.named["picker"]);
    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<WebView>(result.named["web"])->scalesPageToFit());
}

TEST_F(InputLayoutTest, BadValuesAreErrors) {
    // Each text parses, yet holds one value its view cannot take: a number where a keyboard name
    // goes, an unknown border, style or accessory name, a selected index past the only segment,
    // and a size with one number.
    for (const char* text :
         {"TextField t\n  keyboard: 12\n", "TextField t\n  border: dotted\n",
          "SegmentedControl s\n  segments: [\"A\"]\n  selectedSegmentIndex: 1\n", "TableView t\n  style: fancy\n",
          "ScrollView s\n  contentSize: [1]\n", "TableViewCell c\n  accessory: star\n"}) {
        std::string error;
        auto layout = Layout::parse(text, "Bad.layout", &error);
        ASSERT_TRUE(layout) << error;
        // Called with no owner, since none of these texts names an outlet or action; the failure
        // must come here, not from parse.
        EXPECT_FALSE(layout->instantiate().ok()) << text;
    }
}

}  // namespace
