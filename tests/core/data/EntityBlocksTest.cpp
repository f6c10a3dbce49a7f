#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/Core/Data/DTEntityBlocks.h"

namespace {

int alive = 0;

struct Counted : kv::Object {
    explicit Counted(int n) : number(n) { ++alive; }
    ~Counted() override { --alive; }
    int number;
};

struct Large : Counted {
    using Counted::Counted;
    std::array<char, 4096> bytes{};
};

TEST(EntityBlocksTest, ObjectsLiveOnAfterTheirMakerUntilTheirLastHandleGoesInAnyOrder) {
    // Blocks of a few objects each, so the objects span several blocks; a
    // large object does not fit a block and is made on its own. Under the
    // sanitizers a block given back too early or never shows here.
    std::vector<std::shared_ptr<Counted>> made;
    {
        DTEntityBlocks blocks(512);
        for (int i = 0; i < 40; ++i) {
            made.push_back(i % 13 == 5 ? blocks.make<Large>(i) : blocks.make<Counted>(i));
        }
    }
    EXPECT_EQ(alive, 40);
    // Each is a shared object of its own: it hands itself on.
    auto self = std::static_pointer_cast<Counted>(made[7]->shared_from_this());
    EXPECT_EQ(self.get(), made[7].get());
    self.reset();
    // Every other one first, then the rest from the end; each keeps its value.
    for (size_t i = 0; i < made.size(); i += 2) made[i].reset();
    EXPECT_EQ(alive, 20);
    for (size_t i = made.size(); i-- > 0;) {
        if (made[i]) EXPECT_EQ(made[i]->number, static_cast<int>(i));
        made[i].reset();
    }
    EXPECT_EQ(alive, 0);
}

TEST(EntityBlocksTest, AMakerWhoseObjectsAllWentStillMakesMore) {
    DTEntityBlocks blocks(512);
    blocks.make<Counted>(1).reset();
    auto second = blocks.make<Counted>(2);
    EXPECT_EQ(second->number, 2);
    EXPECT_EQ(alive, 1);
}

}  // namespace
