// The deposit-transfer hub: its buttons by the RTGS and ACH switches, the
// deposit-to-deposit screen opened with the hub's deposit (or none), help and back.
#include <memory>
#include <string>

#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

class TransferHubTest : public transfertest::TransferScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        startWithDeposits(GetParam());
    }
    // Pushes the hub over the root, animated, and settles the driver so that its page is built
    // before the caller reads it. A null deposit opens the hub with no deposit, as the menu does.
    std::shared_ptr<WEDposTransferViewController> openHub(const OMDepositPtr& deposit) {
        auto hub = WEDposTransferViewController::initWithDeposit(deposit);
        nav->pushViewController(hub, true);
        driver.settle();
        return hub;
    }
    // Yields null when the hub's page is not a WEDposTransferViewPage, so callers assert on the
    // result before using it.
    static std::shared_ptr<WEDposTransferViewPage> page(const WEDposTransferViewController& hub) {
        return std::dynamic_pointer_cast<WEDposTransferViewPage>(hub.ViewPage());
    }
};

TEST_P(TransferHubTest, RtgsAndAchButtonsFollowTheirSwitchesAMissingSwitchHides) {
    // Each case sets both registry switches. In the second case RTGS gets an empty kv::Value,
    // showing that a missing switch hides the button just as false does. A null picture skips the
    // snapshot.
    struct Case {
        kv::Value rtgs, ach;
        bool rtgsShown, achShown;
        const char* picture;
    } cases[] = {
        {kv::Value(true), kv::Value(true), true, true, "transfer-hub-all"},
        {kv::Value(), kv::Value(false), false, false, "transfer-hub-no-rtgs-ach"},
        {kv::Value(false), kv::Value(true), false, true, nullptr},
    };
    for (const auto& c : cases) {
        CERegistry::Current()->setRegistryKeyValue(c.rtgs, "RTGSServiceIsAvailable");
        CERegistry::Current()->setRegistryKeyValue(c.ach, "ACHServiceIsAvailable");
        auto hub = openHub(nullptr);
        auto p = page(*hub);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->button("btnTransferNFT")->isHidden());
        EXPECT_FALSE(p->button("btnTransferSOT")->isHidden());
        // Comparing "not hidden" with the expected flag checks both the shown and the hidden
        // outcome in one line.
        EXPECT_EQ(!p->button("btnTransferRTG")->isHidden(), c.rtgsShown);
        EXPECT_EQ(!p->button("btnTransferACH")->isHidden(), c.achShown);
        EXPECT_EQ(hub->MyHeaderText()->text(), text("HT.Transfer"));
        if (c.picture) shoot(c.picture);
        // Header item A goes back. Only the root may remain afterwards, so each case pushes its
        // hub onto the same one-controller stack.
        driver.tap(hub->MyHeaderItemA());
        driver.settle();
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
}

TEST_P(TransferHubTest, TheTransferScreenGetsTheHubsDepositOrNoneAndHelpOpens) {
    // Runs once with a stored deposit and once with a null pointer. Each time the transfer screen
    // must receive exactly what the hub was opened with.
    for (const auto& deposit : {deposit("0201-4455667-2"), OMDepositPtr()}) {
        auto hub = openHub(deposit);
        driver.tap(page(*hub)->button("btnTransferNFT"));
        driver.settle();
        auto screen = std::dynamic_pointer_cast<WETransferNFTViewController>(nav->viewControllers().back());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->Source(), deposit);
        // The source button holds a non-empty value only when a deposit came in. With none it is
        // either empty or unset.
        EXPECT_EQ(
            screen->ViewPageA()->btnSource->Value().has_value() && !screen->ViewPageA()->btnSource->Value()->empty(),
            deposit != nullptr);
        // Returns to the root so that the next iteration's hub is pushed over the same stack.
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
    auto hub = openHub(nullptr);
    // Footer item D presents the help modally, so it is read from presentedViewController, not
    // from the stack.
    driver.tap(hub->MyFooterItemD());
    driver.settle();
    auto help = std::dynamic_pointer_cast<WAHelperViewController>(nav->presentedViewController());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->PageName(), "pag_transfer_dpos");
}

INSTANTIATE_TEST_SUITE_P(Languages, TransferHubTest, ::testing::Values("fa", "en"));

}  // namespace
