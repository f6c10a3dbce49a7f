// Scrolling a 10,000-row table from top to bottom through the model: each
// benchmark iteration is one step of the given size (a frame's movement),
// with the cells taken from the reuse queue and filled as a list page does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"

using namespace kv::ui;

namespace {

class Rows : public kv::Object, public TableViewDataSource, public TableViewDelegate {
public:
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 10000; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& t, const IndexPath& ip) override {
        auto cell = t.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "Cell");
        cell->textLabel()->setText("Deposit " + std::to_string(ip.row));
        cell->detailTextLabel()->setText(std::to_string(ip.row * 1000) + " IRR");
        cell->setTag(ip.row);
        return cell;
    }
};

void BM_TableScrollStep(benchmark::State& state) {
    kv::RunLoop::Current().useVirtualClock(true);
    auto rows = std::make_shared<Rows>();
    auto table = std::make_shared<TableView>(Rect{0, 0, 320, 416});
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    const double step = static_cast<double>(state.range(0));
    const double bottom = table->maximumContentOffset().y;
    double y = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        y = y >= bottom ? 0 : std::min(bottom, y + step);
        table->setContentOffset({0, y});
        benchmark::DoNotOptimize(table->visibleCells().size());
        ++steps;
    }
    state.counters["rows_per_pass"] = 10000;
    state.counters["steps"] = static_cast<double>(steps);
}

}  // namespace

// 8 points: a slow drag; 44: a row a frame; 416: a whole screen a frame (every cell replaced).
BENCHMARK(BM_TableScrollStep)->Arg(8)->Arg(44)->Arg(416);
