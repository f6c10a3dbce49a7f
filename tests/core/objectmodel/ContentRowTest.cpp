#include <string>

#include "j2c/DataObjects/DODepositStatement.h"
#include "src/Core/Data/DTEntityBlocks.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

// Entities are written by position, from their column tables; what lands in
// the file must be exactly what their content values say, written by a twin
// that holds them in the dictionary's order of columns.
class ContentRowTest : public ObjectModelStoreTest {
protected:
    // The row of `id` with each stored column's type and text, "_id" left out.
    std::vector<std::string> storedRow(const OMEntity& entity, int32_t id) const {
        std::string columns;
        for (const auto& column : entity.getColumnNames()) {
            if (column == "_id") continue;
            columns += std::string(columns.empty() ? "" : ", ") + "typeof([" + column + "]), [" + column + "]";
        }
        auto rows = peek().rows("SELECT " + columns + " FROM [" + entity.table().tableName() +
                                "] WHERE _id=" + std::to_string(id));
        return rows.empty() ? std::vector<std::string>{"no row"} : rows[0];
    }

    // Writes the entity's content values, in the dictionary's order, beside
    // the entity's own row (inserted on the first call, updated after) and compares the two.
    void expectSameAsDictionary(const OMEntity& entity, RowEntity& twin) {
        twin.values = entity.getContentValues();
        auto context = DTDataContext::Current();
        const bool written = twin.isPersisted() ? context->executeUpdateOnTable(entity.table().tableName(), twin)
                                                : context->executeInsertOnTable(entity.table().tableName(), twin);
        ASSERT_TRUE(written);
        ASSERT_NE(twin.Id(), entity.Id());
        EXPECT_EQ(storedRow(entity, entity.Id()), storedRow(entity, twin.Id()));
    }
};

TEST_F(ContentRowTest, InsertsAndUpdatesStoreWhatTheContentValuesSay) {
    auto currency = OMCurrencyRepository::Current()->toArray().front();
    ASSERT_TRUE(currency);

    // Text, reference, integer, amount, date and boolean columns.
    auto deposit = OMDeposit::newWithNumberAndName("0201-4455667-1", "Saving", 1);
    deposit->setCurrency(std::static_pointer_cast<OMCurrency>(currency));
    deposit->setWithdrawable(kv::Decimal::parse("1250.75").value());
    deposit->setNetDeposited(kv::Decimal(-125000));
    deposit->setUpdatedAt(kv::Date(1710000000.25));
    deposit->setPreferred(true);
    ASSERT_TRUE(OMDepositRepository::Current()->add(deposit));
    RowEntity depositTwin;
    expectSameAsDictionary(*deposit, depositTwin);

    deposit->setName("Current");
    deposit->setCurrency(nullptr);
    deposit->setWithdrawable(kv::Decimal::fromDouble(0.1));
    deposit->setRemoved(true);
    deposit->setPreferred(false);
    deposit->saveChanges();
    expectSameAsDictionary(*deposit, depositTwin);

    // A class of its own columns, written in the same transaction as others.
    DODepositStatement line;
    line.setBalance(-0.4);
    line.setAvailableBalance(90000000);
    line.setTransactionDate(kv::Date::fromMilliseconds(1710000000999));
    DTEntityBlocks blocks;
    auto statement = OMStatement::initWithDepositAndDataObject(blocks, deposit, line);
    statement->setClientNote("rent");
    DTDataContext::Current()->runInOneCommit([&] {
        ASSERT_TRUE(OMStatementRepository::Current()->addAndSaveChangesAndNotifyChanges(statement, true, false));
        ASSERT_TRUE(OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("0201-1-1", 0)));
        statement->setServerNote("transfer");
        statement->saveChanges();
    });
    RowEntity statementTwin;
    expectSameAsDictionary(*statement, statementTwin);
}

}  // namespace
}  // namespace kvtest
