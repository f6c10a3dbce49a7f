#include <map>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMBranchInfo.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMCheque.h"
#include "src/Core/ObjectModel/OMChequeBook.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMCurrencyRate.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMIncomingEvent.h"
#include "src/Core/ObjectModel/OMInterestPlan.h"
#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Core/ObjectModel/OMLoanPayment.h"
#include "src/Core/ObjectModel/OMLoanPlan.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMPaymentElementRepository.h"
#include "src/Core/ObjectModel/OMPaymentProfile.h"
#include "src/Core/ObjectModel/OMPaymentService.h"
#include "src/Core/ObjectModel/OMPeriodic.h"
#include "src/Core/ObjectModel/OMShopingElement.h"
#include "src/Core/ObjectModel/OMShopingProfile.h"
#include "src/Core/ObjectModel/OMStandingEvent.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/ObjectModel/OMUtilityBill.h"
#include "tests/core/data/DataTestSupport.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace {

// The column type that holds each kind of entity property.
std::string sqlTypeOf(OMColumnKind kind) {
    // Amount and Date both map to REAL. Every other kind falls to INTEGER, so a kind stored
    // another way needs its own case here.
    switch (kind) {
        case OMColumnKind::Text: return "TEXT";
        case OMColumnKind::Amount:
        case OMColumnKind::Date: return "REAL";
        default: return "INTEGER";
    }
}

// The columns of every table, as its entity's column table declares them
// (names in getColumnNames order, with the type of each kind).
std::map<std::string, std::vector<std::string>> entityColumns() {
    // Keyed by table name, and each list keeps the column table's order.
    std::map<std::string, std::vector<std::string>> out;
    // These are the 24 entity tables; the test expects this count to match DTTables::all(), so a
    // new table must be added here too.
    for (const OMEntityTable* t :
         {&OMDeposit::Table(),        &OMCard::Table(),           &OMCurrency::Table(),
          &OMStandingOrder::Table(),  &OMStandingEvent::Table(),  &OMIncomingEvent::Table(),
          &OMBranchInfo::Table(),     &OMCurrencyRate::Table(),   &OMInterestPlan::Table(),
          &OMLoanPlan::Table(),       &OMTransaction::Table(),    &OMBillPayment::Table(),
          &OMUtilityBill::Table(),    &OMStatement::Table(),      &OMCheque::Table(),
          &OMChequeBook::Table(),     &OMPeriodic::Table(),       &OMLoan::Table(),
          &OMPaymentService::Table(), &OMPaymentProfile::Table(), &OMPaymentElement::Table(),
          &OMLoanPayment::Table(),    &OMShopingProfile::Table(), &OMShopingElement::Table()}) {
        // operator[] creates the entry, so tables that shared a name would have their columns
        // joined into one list.
        auto& columns = out[t->tableName()];
        for (const auto& c : t->columns()) {
            // Only stored columns count. Each entry is "name TYPE": a Text column "iban" gives
            // "iban TEXT", matching the "name type" strings built from table_info rows.
            if (c.isStored()) columns.push_back(c.Column + " " + sqlTypeOf(c.Kind));
        }
    }
    return out;
}

class SchemaTest : public ::testing::Test {
protected:
    // The path of the bundled seed, or an empty string when the resource is not found, which the
    // first test asserts against.
    std::string seed = kv::Bundle::pathForResource("kelvad", "db");
};

// A table_info row holds the column name at index 1 and the declared type at index 2. They are
// joined the same way as entityColumns entries, so the comparison covers names, types and order
// together.
TEST_F(SchemaTest, EveryTableHasTheColumnsItsEntityReadsInOrder) {
    ASSERT_FALSE(seed.empty());
    kvtest::Peek peek(seed);
    EXPECT_EQ(DTTables::all().size(), 24u);
    auto columns = entityColumns();
    EXPECT_EQ(columns.size(), 24u);
    for (const auto& table : DTTables::all()) {
        // Adds the table name to any failure inside the loop.
        SCOPED_TRACE(table);
        ASSERT_EQ(columns.count(table), 1u);
        std::vector<std::string> actual;
        // The brackets quote the table name for SQLite.
        for (const auto& row : peek.rows("PRAGMA table_info([" + table + "])")) {
            actual.push_back(row[1] + " " + row[2]);
        }
        EXPECT_EQ(actual, columns.at(table));
        // Row ids are never reused.
        EXPECT_NE(peek.scalar("SELECT sql FROM sqlite_master WHERE name='" + table + "'")
                      .find("_id INTEGER PRIMARY KEY AUTOINCREMENT"),
                  std::string::npos);
    }
}

// The currency table "currencys" must have one row with code 'IRR', two preferred rows, no name
// equal to any code, no empty name or description, and at least four rows.
TEST_F(SchemaTest, TheCurrencyListHasTheHomeCurrencyAndUnambiguousNames) {
    kvtest::Peek peek(seed);
    EXPECT_EQ(peek.scalar("SELECT COUNT(*) FROM currencys WHERE code='IRR'"), "1");
    EXPECT_EQ(peek.scalar("SELECT COUNT(*) FROM currencys WHERE ispreferred=1"), "2");
    EXPECT_EQ(peek.scalar("SELECT COUNT(*) FROM currencys WHERE name IN (SELECT code FROM currencys)"), "0");
    EXPECT_EQ(peek.scalar("SELECT COUNT(*) FROM currencys WHERE name='' OR description=''"), "0");
    // stoi throws if scalar returns the empty string, as it does for a failed query.
    EXPECT_GE(std::stoi(peek.scalar("SELECT COUNT(*) FROM currencys")), 4);
}

// A data folder whose database an older seed made, before the columns added since.
using OlderFileTest = kvtest::ObjectModelStoreTest;

// The payment element row and the transaction row are stored without the added columns, then read
// through the repositories once the file has been opened and its columns added back.
TEST_F(OlderFileTest, AFileFromAnOlderSeedGainsTheAddedColumnsAndKeepsItsRows) {
    // Copies the seed resource into the fixture's documents folder; path names that copy.
    copySeed("kelvad", "db");
    const std::string path = kv::files::join(documents_, "kelvad.db");
    {
        sqlite3* db = nullptr;
        // Uses a connection of its own, closed before any repository opens the file.
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        for (const auto& added : DTTables::addedColumns()) {
            // Dropping each listed column gives the file its older shape; every drop must succeed.
            const std::string drop = std::string("ALTER TABLE ") + added.table + " DROP COLUMN " + added.column;
            EXPECT_EQ(sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << drop;
        }
        // A payment element with only the older columns set.
        EXPECT_EQ(sqlite3_exec(db,
                               "INSERT INTO paymentelements (paymentprofileid, serversideid, englishname, "
                               "persianname, valuemaxsize, valueminsize) VALUES (0, 'Old', 'Old', 'Old', 8, 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // A transaction row in the older shape, with no stored outcome.
        EXPECT_EQ(sqlite3_exec(db,
                               "INSERT INTO transactions (sourceid, sourcetag, targetid, targettag, type, amount, "
                               "committedat, referralnumber) VALUES (0, '', 0, 'L-1', 7, 5000, 1700000000, 'R-1')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(db);
    }

    // Opened, the file has every table's columns in the entities' order; the
    // old row reads back with no kind, and a new one keeps its kind.
    auto elements = OMPaymentElementRepository::Current();
    ASSERT_EQ(elements->count(), 1u);
    EXPECT_EQ(elements->items()[0]->ServerSideId(), "Old");
    EXPECT_EQ(elements->items()[0]->ValueMaxSize(), 8);
    // The old row reads back with an empty InputStyle and IsProtected false.
    EXPECT_EQ(elements->items()[0]->InputStyle(), "");
    EXPECT_FALSE(elements->items()[0]->IsProtected());
    auto note = std::make_shared<OMPaymentElement>();
    note->setServerSideId("Note");
    note->setInputStyle("TEXT");
    note->setIsProtected(true);
    // A new element is written with the added columns set.
    ASSERT_TRUE(elements->add(note));
    kvtest::Peek peek(path);
    const auto columns = entityColumns();
    // Only tables with added columns are checked, each against its full expected list, so the
    // columns must be in the entity's order, not merely present.
    for (const auto& added : DTTables::addedColumns()) {
        std::vector<std::string> actual;
        for (const auto& row : peek.rows(std::string("PRAGMA table_info([") + added.table + "])"))
            actual.push_back(row[1] + " " + row[2]);
        EXPECT_EQ(actual, columns.at(added.table));
    }
    // A record kept before outcomes were stored was confirmed.
    auto history = OMTransactionRepository::Current();
    ASSERT_EQ(history->count(), 1u);
    EXPECT_EQ(history->items()[0]->ReferralNumber(), "R-1");
    // The old transaction, which has no stored outcome, reads back as confirmed rather than
    // outcome unknown.
    EXPECT_FALSE(history->items()[0]->isOutcomeUnknown());
    EXPECT_EQ(history->items()[0]->RequestTag(), "");
    EXPECT_EQ(history->items()[0]->TargetSign(), "");
    EXPECT_TRUE(history->items()[0]->TypedValues().empty());
    // A new record keeps what was typed for it, whatever the text holds.
    auto typed = std::make_shared<OMTransaction>();
    typed->setType(TransactionType::PaymentShop);
    // The values hold '=', '&', '%', a newline and an empty value; after a write and a read they
    // must compare equal.
    const OMTypedValues values = {{"Note", "a=b&c %41\n"}, {"Id", ""}, {"Name", "Reza Ahmadi"}};
    typed->setTypedValues(values);
    ASSERT_TRUE(history->add(typed));
    // Freeing the current repositories makes the next Current() read the file again, so the checks
    // below see what was stored, not the objects in memory.
    OMRepository::freeCurrentRepositories();
    ASSERT_EQ(OMTransactionRepository::Current()->count(), 2u);
    EXPECT_EQ(OMTransactionRepository::Current()->items()[1]->TypedValues(), values);
    ASSERT_EQ(OMPaymentElementRepository::Current()->count(), 2u);
    EXPECT_EQ(OMPaymentElementRepository::Current()->items()[1]->InputStyle(), "TEXT");
    EXPECT_TRUE(OMPaymentElementRepository::Current()->items()[1]->IsProtected());
    // Nothing is logged as an error while the file is upgraded and read.
    EXPECT_EQ(log_.count("ERROR"), 0u);
}

}  // namespace
