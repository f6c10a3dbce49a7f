/*
 * Loads each information repository from the demo bank. It then checks that every stored entity
 * type answers all properties of its row file through valueForKey, and that key paths reach
 * referenced entities. fetch() runs one verb on a repository and requires exactly one completion.
 * expectEveryProperty() walks the entity's table columns and also requires an unknown name to
 * answer none.
 */
#include "src/Core/ObjectModel/OMBranchInfoRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRateRepository.h"
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"
#include "src/Core/ObjectModel/OMInterestPlanRepository.h"
#include "src/Core/ObjectModel/OMLoanPlanRepository.h"
#include "src/Core/ObjectModel/OMStandingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/ObjectModel/OMTransferConstraints.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

class InformationPropertiesTest : public ObjectModelFixture {
protected:
    template <class R>
    void fetch(const std::string& verb) {
        // A fresh handler per call, so completions counts only this verb's.
        auto handler = std::make_shared<RecordingChangeHandler>();
        R::Current()->changeWithVerb(verb, {}, handler);
        ASSERT_TRUE(waitFor(handler));
        ASSERT_EQ(handler->completions(), 1u) << verb;
    }
    // Every property of the entity's table answers by name, and an unknown name answers none.
    static void expectEveryProperty(const OMEntity& entity) {
        // Names the entity in any failure, since one helper checks every type.
        SCOPED_TRACE(entity.className());
        for (const auto& column : entity.table().columns()) {
            // A failure prints the property name of the column that read as none.
            EXPECT_FALSE(entity.valueForKey(column.Property).isNone()) << column.Property;
        }
        EXPECT_TRUE(entity.valueForKey("NoSuchProperty").isNone());
    }
};

TEST_F(InformationPropertiesTest, TheRowFilesReadEveryPropertyByName) {
    fetch<OMStandingOrderRepository>("update");
    auto order = OMStandingOrderRepository::Current()->leadItem();
    auto detail = std::make_shared<RecordingChangeHandler>();
    // The lead order's detail is fetched before any of its properties or its events are read.
    order->changeWithVerb("detail", {}, detail);
    ASSERT_TRUE(waitFor(detail));
    fetch<OMIncomingEventRepository>("update");
    fetch<OMCurrencyRateRepository>("");
    fetch<OMBranchInfoRepository>("update");
    fetch<OMInterestPlanRepository>("");
    fetch<OMLoanPlanRepository>("");

    expectEveryProperty(*order);
    expectEveryProperty(*OMStandingEventRepository::Current()->leadItem());
    expectEveryProperty(*OMIncomingEventRepository::Current()->leadItem());
    expectEveryProperty(*OMCurrencyRateRepository::Current()->leadItem());
    expectEveryProperty(*OMBranchInfoRepository::Current()->leadItem());
    expectEveryProperty(*OMInterestPlanRepository::Current()->leadItem());
    expectEveryProperty(*OMLoanPlanRepository::Current()->leadItem());
    expectEveryProperty(*OMTransferConstraints::Current()->constraintsForTransferType(1));

    // Paths reach the properties of referenced entities, and lists answer arrays.
    EXPECT_EQ(order->valueForKeyPath("Source.Number").asText(), "0201-4455667-1");
    EXPECT_EQ(order->valueForKeyPath("Target.Number").asText(), "0301-1122334-1");
    // A list property answers an array value; this order has five standing events.
    EXPECT_EQ(order->valueForKey("StandingEvents").array().size(), 5u);
    EXPECT_EQ(OMStandingEventRepository::Current()->leadItem()->valueForKeyPath("StandingOrder.Serial").asText(),
              "5001");
    EXPECT_EQ(OMCurrencyRateRepository::Current()->leadItem()->valueForKeyPath("Currency.Code").asText(), "USD");
    EXPECT_EQ(OMInterestPlanRepository::Current()->leadItem()->valueForKeyPath("Currency.Code").asText(), "IRR");
    // The lead and last plans differ in currency, so both ends of the plan list are checked.
    EXPECT_EQ(OMInterestPlanRepository::Current()->lastItem()->valueForKeyPath("Currency.Code").asText(), "USD");
}

}  // namespace
}  // namespace kvtest
