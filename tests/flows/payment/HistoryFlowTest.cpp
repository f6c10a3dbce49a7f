// The transfer and payment histories over stored records: their sections in
// order with their headers, the rows' texts, the section header's icon, and
// the detail screens.
#include "halvik/Core/USString.h"
#include "platform/ui/ImageView.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWInfoViewItem.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Payment/WVShopingsViewController.h"
#include "src/Wapp/Viewers/Shared/WETransactionsGrouper.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewController.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewPageValueProvider.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/payment/PaymentFlowSupport.h"

namespace paymentflow {
namespace {

// Runs the payment flows with the deposits loaded as well, then stores transaction records
// straight into the repository and reads each history back through its table's data-source methods
// rather than through drawn pixels.
class HistoryFlow : public PaymentFlow {
protected:
    // The base SetUp's ASSERTs only leave that SetUp, so the fatal-failure check stops the deposit
    // load from running without a signed-in app or a card. The deposits are needed so that
    // deposit() can find accounts by number.
    void SetUp() override {
        PaymentFlow::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ensureLoaded(OMDepositRepository::Current(), "update"));
    }
    // The source and target may be null. The target tag holds whatever the row or detail shows in
    // place of an entity. The add is an EXPECT, so a failed add is reported but the record is
    // still returned.
    OMTransactionPtr store(int32_t type, const OMEntityPtr& source, const OMEntityPtr& target, double amount,
                           const std::string& targetTag = "") {
        auto record = std::make_shared<OMTransaction>();
        record->setType(type);
        record->setSource(source);
        record->setTarget(target);
        record->setTargetTag(targetTag);
        record->setAmount(kv::Decimal::fromDouble(amount));
        // The referral number is "4400" followed by the type's number; for example, type 3 gives
        // "44003".
        record->setReferralNumber("4400" + std::to_string(type));
        record->setCommittedAt(DateExtender::now());
        EXPECT_TRUE(OMTransactionRepository::Current()->add(record));
        return record;
    }
    // Looks the deposit up by its number and returns null when the demo data lacks it, so callers
    // assert on the result.
    OMDepositPtr deposit(const std::string& number) { return OMDepositRepository::Current()->getBySign(number); }

    // One title per section, in section order. A header that is missing or is not a grouper yields
    // "<no header>", so the comparison shows the gap instead of dereferencing null.
    static std::vector<std::string> sectionTitles(const std::shared_ptr<WETransactionsViewList>& list) {
        std::vector<std::string> titles;
        auto& table = *list->ViewTable();
        for (int s = 0; s < list->numberOfSectionsInTableView(table); ++s) {
            auto grouper =
                std::dynamic_pointer_cast<WETransactionsGrouper>(list->tableViewViewForHeaderInSection(table, s));
            titles.push_back(grouper ? grouper->TypeName->text() : "<no header>");
        }
        return titles;
    }
    // One count per section, in order, so a single vector comparison checks both the number of
    // sections and how the rows are spread.
    static std::vector<int> rowCounts(const std::shared_ptr<WETransactionsViewList>& list) {
        std::vector<int> counts;
        auto& table = *list->ViewTable();
        for (int s = 0; s < list->numberOfSectionsInTableView(table); ++s)
            counts.push_back(list->tableViewNumberOfRowsInSection(table, s));
        return counts;
    }
    // IndexPath::forRow takes the row first and the section second. The result is null when the
    // cell is not a VWViewCell.
    static std::shared_ptr<VWViewCell> cellAt(const std::shared_ptr<WETransactionsViewList>& list, int section,
                                              int row) {
        return std::dynamic_pointer_cast<VWViewCell>(
            list->tableViewCellForRowAtIndexPath(*list->ViewTable(), kv::ui::IndexPath::forRow(row, section)));
    }
    // Uses the repository's own name for a type number, so the expectations follow the language
    // under test.
    static std::string typeName(int32_t type) { return OMTransactionRepository::nameOfTransactionType(type); }
};

// Every section is present even with no rows, and the expected order is 3, 4, 1, 2, 5, 6, not
// numeric order.
TEST_P(HistoryFlow, TransferHistoryHasSixSectionsInOrderAndLeavesOutOtherTypes) {
    // Records of the payment history only: a loan instalment, a bill and a service payment.
    store(TransactionType::PaymentLoan, nullptr, nullptr, 10, "L-1");
    store(TransactionType::PaymentBill, card, nullptr, 42000, "Water");
    store(TransactionType::PaymentShop, card, nullptr, 50000);
    // Confirms the three adds succeeded, so the all-zero counts below come from the type filter
    // and not from an empty store.
    ASSERT_EQ(OMTransactionRepository::Current()->items().size(), 3u);
    auto screen = push<WETransactionsViewController>();
    auto list = screen->ViewPage();
    ASSERT_TRUE(list);
    EXPECT_EQ(sectionTitles(list),
              (std::vector<std::string>{typeName(3), typeName(4), typeName(1), typeName(2), typeName(5), typeName(6)}));
    EXPECT_EQ(rowCounts(list), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(list->InfoLabel()->text(), "");
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.Transactions"));
    look("transfer-history-empty");
}

TEST_P(HistoryFlow, TransferRowsAndTheirDetail) {
    // Both accounts must exist in the demo deposits, since the transfers link them as entities.
    auto a = deposit("0201-4455667-1"), b = deposit("0201-4455667-2");
    ASSERT_TRUE(a && b);
    // By the expected counts, the two NFT records land in the first section, the SOT in the second
    // and the CCT in the fifth.
    store(TransactionType::TransferNFT, a, b, 1250000);
    store(TransactionType::TransferNFT, b, a, 300);
    store(TransactionType::TransferCCT, card, nullptr, 50000, "9999867033445566");
    store(TransactionType::TransferSOT, a, b, 10);
    store(TransactionType::PaymentLoan, nullptr, nullptr, 10, "L-1");  // a payment is not listed
    auto screen = push<WETransactionsViewController>();
    auto list = screen->ViewPage();
    ASSERT_TRUE(list);
    EXPECT_EQ(rowCounts(list), (std::vector<int>{2, 1, 0, 0, 1, 0}));
    // Row 0 is the 1250000 transfer from a to b, and its header shows the target, b. Row 1 is the
    // transfer from b to a and shows a.
    auto first = cellAt(list, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lblHeader()->text(), USString::persianizeDigitsInString("0201-4455667-2"));
    // Amounts read as everywhere: grouped, with the currency.
    EXPECT_EQ(first->lblParamB()->text(),
              text("Amount") + WAHelper::decorateAmount(kv::Decimal(1250000), a->Currency()));
    EXPECT_EQ(cellAt(list, 0, 1)->lblHeader()->text(), USString::persianizeDigitsInString("0201-4455667-1"));
    // The card transfer's target is stored only as a tag with a null entity, so the header stays
    // empty rather than showing the tag.
    EXPECT_EQ(cellAt(list, 4, 0)->lblHeader()->text(), "");  // a card target is not stored as an account
    // In the English run the header must keep Latin digits, so persianizeDigitsInString has to
    // leave this number unchanged there.
    if (GetParam() == "en") {
        EXPECT_EQ(first->lblHeader()->text(), "0201-4455667-2");
    }

    // The header's button flips only its icon, from the first tap on: the
    // sections show their rows, so a header starts open.
    auto grouper =
        std::dynamic_pointer_cast<WETransactionsGrouper>(list->tableViewViewForHeaderInSection(*list->ViewTable(), 0));
    ASSERT_TRUE(grouper);
    // Returns an empty name when there is no image, so a missing image fails the comparison
    // instead of crashing.
    auto icon = [&] { return grouper->imgIcon->image() ? grouper->imgIcon->image()->name() : std::string(); };
    // The icon's tag tracks the state, 1 for open and 0 for closed, and matches the "-o" and "-c"
    // image names checked alongside it.
    EXPECT_EQ(grouper->imgIcon->tag(), 1);
    EXPECT_EQ(icon(), "ico-grouper-o.png");
    driver.tap(grouper->btnButton);
    EXPECT_EQ(grouper->imgIcon->tag(), 0);
    EXPECT_EQ(icon(), "ico-grouper-c.png");
    driver.tap(grouper->btnButton);
    EXPECT_EQ(grouper->imgIcon->tag(), 1);
    EXPECT_EQ(icon(), "ico-grouper-o.png");
    look("transfer-history");

    // The tap pushes the detail screen, and settle lets the push finish before the top of the
    // stack is read.
    ASSERT_TRUE(driver.tapRow(list->ViewTable(), kv::ui::IndexPath::forRow(0, 0)));
    driver.settle();
    auto detail = std::dynamic_pointer_cast<VWItemViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(detail);
    // Index 0 of the NFT records is the 1250000 transfer, the one shown in row 0.
    EXPECT_EQ(detail->Corn(), OMTransactionRepository::Current()->getByType(TransactionType::TransferNFT, 0));
    ASSERT_TRUE(detail->ValueProvider());
    look("transfer-detail");
}

// Calls the value provider directly, with no screen; each case pairs a record with the property
// name a detail row would ask for.
TEST_P(HistoryFlow, TheDetailValuesComeFromTheProvider) {
    auto a = deposit("0201-4455667-1");
    WETransactionsViewPageValueProvider provider;
    // A detail row reduced to its "PropertyName" entry, which is all the provider is given here.
    auto row = [](const std::string& name) {
        return VWInfoViewItem::initWithArgs(kv::Value(kv::Dictionary{{"PropertyName", kv::Value(name)}}));
    };
    // The amount is stored as -4500, and the Amount case expects 4500 decorated, so the sign is
    // not shown.
    auto transfer = store(TransactionType::TransferCDT, card, nullptr, -4500, "");
    // The tag "3" appears twice: as the Target value as stored, and translated through the
    // "BillType" block for BillType.
    auto bill = store(TransactionType::PaymentBill, card, nullptr, 185000, "3");
    auto loan = store(TransactionType::PaymentLoan, nullptr, nullptr, 70000, "L-77");
    auto loanFrom = store(TransactionType::PaymentLoan, a, nullptr, 2500000, "L-78");
    // Paid from a deposit that is not stored here: its number stands for it.
    auto loanFromNumber = std::make_shared<OMTransaction>();
    loanFromNumber->setType(TransactionType::PaymentLoan);
    loanFromNumber->setSourceTag("0999-1000001-1");
    loanFromNumber->setTargetTag("L-79");
    loanFromNumber->setAmount(kv::Decimal(1234));
    loanFromNumber->setCommittedAt(DateExtender::now());
    ASSERT_TRUE(OMTransactionRepository::Current()->add(loanFromNumber));
    auto nft = store(TransactionType::TransferNFT, a, a, 10);
    // Read back from storage, as the histories show them.
    OMTransactionRepository::freeCurrent();
    // Finds the reloaded record with the same Id, or returns null, which the assert on the next
    // line catches.
    const auto stored = [](const OMTransactionPtr& kept) {
        for (const auto& t : OMTransactionRepository::Current()->items())
            if (t->Id() == kept->Id()) return t;
        return OMTransactionPtr();
    };
    loanFrom = stored(loanFrom);
    loanFromNumber = stored(loanFromNumber);
    ASSERT_TRUE(loanFrom && loanFromNumber);
    struct Case {
        OMTransactionPtr transaction;
        std::string property, expected;
    } cases[] = {
        {bill, "Source", kCard},
        {bill, "Target", "3"},
        {bill, "BillType", WAHelper::translateFromBlock("BillType", "3")},
        {bill, "BillingId", ""},  // a record kept without its payment has no ids to show
        {bill, "PaymentId", ""},
        {transfer, "Target", ""},
        {transfer, "Amount", WAHelper::decorateAmount(kv::Decimal::fromDouble(4500), card->Currency())},
        {loan, "Source", ""},
        {loan, "Amount", WAHelper::decorateAmount(kv::Decimal::fromDouble(70000), nullptr)},
        {loanFrom, "Source", "0201-4455667-1"},
        {loanFrom, "Target", "L-78"},
        {loanFrom, "Amount", WAHelper::decorateAmount(kv::Decimal(2500000), a->Currency())},
        {loanFromNumber, "Source", "0999-1000001-1"},
        {loanFromNumber, "Amount", WAHelper::decorateAmount(kv::Decimal(1234), nullptr)},
        {bill, "Amount", WAHelper::decorateAmount(kv::Decimal(185000), card->Currency())},
        {nft, "Target", "0201-4455667-1"},
        {nft, "CommittedAt", ""},
    };
    // Streams the property name into the failure message, because one record appears in several
    // cases.
    for (const auto& c : cases)
        EXPECT_EQ(provider.getValueForCorn(c.transaction, *row(c.property)), c.expected) << c.property;
}

// The payment history's sections, as expected below, are typeName 8, 7 and 9, holding the bills,
// the loan and the services.
TEST_P(HistoryFlow, PaymentHistoryHasBillLoanAndServiceSections) {
    store(TransactionType::PaymentBill, card, nullptr, 185000, "1");
    // Bill type "99" has no translation, and its row is expected to show "?".
    store(TransactionType::PaymentBill, card, nullptr, 2000, "99");
    store(TransactionType::PaymentLoan, nullptr, nullptr, 70000, "0501-7700");
    auto screen = push<WVShopingsViewController>();
    auto list = screen->ViewPage();
    ASSERT_TRUE(list);
    EXPECT_EQ(sectionTitles(list), (std::vector<std::string>{typeName(8), typeName(7), typeName(9)}));
    EXPECT_EQ(rowCounts(list), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ShopingProfile"));
    // Footer item D is expected to be hidden on this screen.
    EXPECT_TRUE(screen->MyFooterItemD()->isHidden());

    auto bill = cellAt(list, 0, 0);
    EXPECT_EQ(bill->lblHeader()->text(), WAHelper::translateFromBlock("BillType", "1"));
    // Makes sure type "1" really has a translation, so the previous check is not just comparing
    // "?" with "?".
    EXPECT_NE(bill->lblHeader()->text(), "?");
    EXPECT_EQ(bill->lblParamB()->text(),
              text("Amount") + WAHelper::decorateAmount(kv::Decimal(185000), card->Currency()));
    EXPECT_EQ(cellAt(list, 0, 1)->lblHeader()->text(), "?");
    auto loan = cellAt(list, 1, 0);
    // The loan row's header is its target tag, with the digits persianized.
    EXPECT_EQ(loan->lblHeader()->text(), USString::persianizeDigitsInString("0501-7700"));
    // The loan has no source entity, so its amount is decorated with a null currency and read from
    // lblParamA rather than lblParamB.
    EXPECT_EQ(loan->lblParamA()->text(), WAHelper::decorateAmount(kv::Decimal::fromDouble(70000), nullptr));
    look("payment-history");

    ASSERT_TRUE(driver.tapRow(list->ViewTable(), kv::ui::IndexPath::forRow(0, 0)));
    driver.settle();
    auto detail = std::dynamic_pointer_cast<VWItemViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(detail);
    // Index 0 of the bills is the one stored with type "1", shown in row 0; its detail uses the
    // "BillPayment" file.
    EXPECT_EQ(detail->Corn(), OMTransactionRepository::Current()->getByType(TransactionType::PaymentBill, 0));
    EXPECT_EQ(detail->File(), "BillPayment");
    look("bill-detail");
}

// Every test runs twice; the base SetUp passes the parameter, "fa" or "en", to launch.
INSTANTIATE_TEST_SUITE_P(Languages, HistoryFlow, ::testing::Values("fa", "en"));

}  // namespace
}  // namespace paymentflow
