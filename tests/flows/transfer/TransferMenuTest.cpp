// The transfer menu: refused without deposits or cards, the hub opened when
// the customer has deposits.
#include <memory>
#include <string>

#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewPage.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

// Each test starts at the menu pushed over a plain root, so the stack begins with two controllers.
class TransferMenuTest : public transfertest::TransferScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        setLanguage(GetParam());
        showRoot(std::make_shared<kv::ui::ViewController>());
        menu = std::make_shared<WETransferViewController>();
        nav->pushViewController(menu, true);
        driver.settle();
        page = std::dynamic_pointer_cast<WETransferViewPage>(menu->ViewPage());
        ASSERT_TRUE(page);
    }
    std::shared_ptr<WETransferViewController> menu;
    std::shared_ptr<WETransferViewPage> page;
};

TEST_P(TransferMenuTest, WithoutAccountsBothTransferButtonsSayWhyAndOpenNothing) {
    // These tests load no deposits or cards up front, so both repositories start empty.
    ASSERT_EQ(OMDepositRepository::Current()->count(), 0u);
    ASSERT_EQ(OMCardRepository::Current()->count(), 0u);
    EXPECT_EQ(menu->MyHeaderText()->text(), text("HT.Transfer"));
    shoot("transfer-menu");
    driver.tap(page->button("btnDposTransfer"));
    driver.settle();
    // The refusal is an alert. It is pressed away before the next tap so that the second alert is
    // the top one.
    EXPECT_EQ(alertText(), text("Transfer.NoDpos"));
    pressAlertButton(0);
    driver.tap(page->button("btnCardTransfer"));
    driver.settle();
    EXPECT_EQ(alertText(), text("Transfer.NoCard"));
    pressAlertButton(0);
    // Neither refused button pushed anything: only the root and the menu remain.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_P(TransferMenuTest, WithDepositsTheHubOpensWithoutADeposit) {
    // The deposits are loaded after the menu is already showing, so the check happens when the
    // button is tapped.
    loadDeposits();
    driver.tap(page->button("btnDposTransfer"));
    driver.settle();
    EXPECT_FALSE(alertText());
    auto hub = std::dynamic_pointer_cast<WEDposTransferViewController>(nav->viewControllers().back());
    ASSERT_TRUE(hub);
    // A hub opened from the menu carries no deposit.
    EXPECT_EQ(hub->Deposit(), nullptr);
    // Going back from the hub and then from the menu leaves only the root.
    driver.tap(hub->MyHeaderItemA());
    driver.settle();
    driver.tap(menu->MyHeaderItemA());
    driver.settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Languages, TransferMenuTest, ::testing::Values("fa", "en"));

}  // namespace
