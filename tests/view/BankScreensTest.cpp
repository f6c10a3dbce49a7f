// Screens over the demo bank (the simulator on loopback, the virtual
// clock): every row file resolves every key path against an entity of its
// class; the item screen shows a deposit and a card; a list page of the
// deposits goes through its four states. Writes view-info-*.png and
// view-list-*.png in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "halvik/Core/USString.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TestDriver.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMBranchInfo.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMCheque.h"
#include "src/Core/ObjectModel/OMCurrencyRate.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMIncomingEvent.h"
#include "src/Core/ObjectModel/OMInterestPlan.h"
#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Core/ObjectModel/OMLoanPlan.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMStandingEvent.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransferTransactionConstraints.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWInfoViewCell.h"
#include "src/View/VWInfoViewItem.h"
#include "src/View/VWInfoViewWide.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWListView.h"
#include "src/View/VWViewCell.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"
#include "tests/core/session/TestSessionEventHandler.h"
#include "tests/view/ViewTestSupport.h"

using namespace viewtest;

namespace {

// The view fixture signed in as "demo" at the simulator's bank, with the
// deposit and card lists fetched.
class BankScreensTest : public ViewTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The order matters: language first, then the repositories and session from any earlier test
    // cleared, the dispatcher attached before the endpoint starts, and a start result above 0
    // required. The 5 second timeout makes a stalled exchange fail fast; TearDown restores 30.
    // Sign-in must report "success" as its first event.
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage(GetParam());
        OMRepository::freeCurrentRepositories();
        EXSession::resetCurrent();
        dispatcher_.attach(endpoint_);
        ASSERT_GT(endpoint_.start(), 0);
        EXExchangeClient::setTimeoutInterval(5.0);
        sessionHandler_ = std::make_shared<kvtest::TestSessionEventHandler>();
        EXSession::Current()->openWithUrl(endpoint_.url(), "demo", "demo1234", sessionHandler_);
        ASSERT_TRUE(runUntil([&] { return !sessionHandler_->events.empty(); }));
        ASSERT_EQ(sessionHandler_->events.front(), "success");
        auto handler = std::make_shared<kvtest::RecordingChangeHandler>();
        // The empty verb asks each repository for its list. One handler hears both answers, so the
        // wait is for two, and both must be completions, not failures.
        OMDepositRepository::Current()->changeWithVerb("", {}, handler);
        OMCardRepository::Current()->changeWithVerb("", {}, handler);
        ASSERT_TRUE(runUntil([&] { return handler->heard.size() >= 2; }));
        ASSERT_EQ(handler->completions(), 2u);
    }
    // The navigation controller goes first so its screens let go of their entities before the
    // repositories are freed.
    void TearDown() override {
        nav.reset();
        OMRepository::freeCurrentRepositories();
        EXSession::resetCurrent();
        endpoint_.stop();
        EXExchangeClient::setTimeoutInterval(30.0);
        ViewTest::TearDown();
    }
    // The run loop is pumped until done() holds or the limit of 10 passes; false means the limit
    // won.
    bool runUntil(const std::function<bool()>& done) { return kv::RunLoop::Current().runUntil(done, 10); }

    // Asks the entity for a verb and waits for its answer.
    template <class Entity>
    void fetch(const std::shared_ptr<Entity>& entity, const std::string& verb) {
        // Each verb gets its own handler, and the test waits for its first answer, which must be
        // the one completion.
        auto handler = std::make_shared<kvtest::RecordingChangeHandler>();
        entity->changeWithVerb(verb, {}, handler);
        ASSERT_TRUE(runUntil([&] { return !handler->heard.empty(); }));
        ASSERT_EQ(handler->completions(), 1u) << verb;
    }

    // The loop runs until idle and the window lays out, so the page's table exists and has rows
    // before a test reads them.
    void present(const std::shared_ptr<kv::ui::ViewController>& screen) {
        nav = kv::ui::NavigationController::withRootViewController(screen);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        kv::RunLoop::Current().runUntilIdle();
        window->layoutIfNeeded();
    }

    // A linear search of the fetched deposits; null when the number is absent, and callers assert
    // on that.
    std::shared_ptr<OMDeposit> depositNumbered(const std::string& number) {
        for (auto& d : OMDepositRepository::Current()->items())
            if (d->Number() == number) return d;
        return nullptr;
    }

    // The dispatcher loads the default bank file when the fixture is constructed, before SetUp
    // attaches it to the endpoint.
    sim::Dispatcher dispatcher_{sim::BankData::loadFile(sim::BankData::defaultFile())};
    sim::HttpEndpoint endpoint_;
    std::shared_ptr<kvtest::TestSessionEventHandler> sessionHandler_;
    std::shared_ptr<kv::ui::NavigationController> nav;
};

// The entity each row file describes, made from the demo bank's data.
template <class E>
std::shared_ptr<E> withUsd(std::shared_ptr<E> entity) {
    // Currency rates and plans get the signed-in session's USD, so key paths that go through their
    // currency have something to reach.
    entity->setCurrency(OMCurrencyRepository::Current()->getBySign("USD"));
    return entity;
}
using EntityOfFile = std::function<OMEntityPtr()>;

// A statement line bound to the account, so row paths that go through the account resolve.
OMEntityPtr lineOf(const OMFinancialAccountPtr& account) {
    auto line = std::make_shared<OMStatement>();
    line->setFinancialAccount(account);
    return line;
}

// Each row file's stem picks its entity maker, so the fa and en files of one stem are checked
// against the same entity. Every row must have a style from 1 to 4, an image that loads, and a
// property path that yields a value.
TEST_P(BankScreensTest, EveryRowFileNamesOnlyWhatItsEntityExposes) {
    const std::map<std::string, EntityOfFile> entities = {
        {"Deposit", [] { return OMEntityPtr(OMDepositRepository::Current()->items().front()); }},
        {"Card", [] { return OMEntityPtr(OMCardRepository::Current()->items().front()); }},
        {"Constraints", [] { return OMEntityPtr(OMTransferTransactionConstraints::initWithTransferType(1)); }},
        {"IncomingEvent",
         [] {
             auto event = std::make_shared<OMIncomingEvent>();
             event->setSource(OMDepositRepository::Current()->items().front());
             event->setTarget(OMDepositRepository::Current()->items().back());
             return OMEntityPtr(event);
         }},
        {"StandingEvent", [] { return OMEntityPtr(std::make_shared<OMStandingEvent>()); }},
        {"StandingOrder",
         [] {
             auto order = std::make_shared<OMStandingOrder>();
             order->setSource(OMDepositRepository::Current()->items().front());
             order->setTarget(OMDepositRepository::Current()->items().back());
             return OMEntityPtr(order);
         }},
        {"CurrencyRate", [] { return OMEntityPtr(withUsd(std::make_shared<OMCurrencyRate>())); }},
        {"BranchInfo", [] { return OMEntityPtr(std::make_shared<OMBranchInfo>()); }},
        {"InterestPlan", [] { return OMEntityPtr(withUsd(std::make_shared<OMInterestPlan>())); }},
        {"LoanPlan", [] { return OMEntityPtr(withUsd(std::make_shared<OMLoanPlan>())); }},
        {"Iban", [] { return OMEntityPtr(OMDepositRepository::Current()->items().front()); }},
        {"Transaction",
         [] {
             auto bill = std::make_shared<OMTransaction>();
             bill->setType(TransactionType::PaymentBill);
             bill->setReferralNumber("58100001");
             return OMEntityPtr(bill);
         }},
        {"BillPayment",
         [] {
             auto bill = std::make_shared<OMTransaction>();
             bill->setType(TransactionType::PaymentBill);
             return OMEntityPtr(bill);
         }},
        {"Statement", [] { return lineOf(OMDepositRepository::Current()->items().front()); }},
        {"CardStatement", [] { return lineOf(OMCardRepository::Current()->items().front()); }},
        {"Cheque",
         [] {
             auto cheque = std::make_shared<OMCheque>();
             cheque->setDeposit(OMDepositRepository::Current()->items().front());
             return OMEntityPtr(cheque);
         }},
        {"Loan", [] { return OMEntityPtr(std::make_shared<OMLoan>()); }},
    };
    const auto root = std::filesystem::path(kv::Paths::bundleDirectory()) / "rows";
    size_t files = 0;
    size_t paths = 0;
    // The walk is recursive so that the per-language subfolders are visited.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(entry.path().string());
        ++files;
        EXPECT_EQ(entry.path().extension(), ".plist");
        auto rows = kv::plist::readFile(entry.path().string());
        ASSERT_TRUE(rows && rows->isArray()) << "not an array of sections";
        // A row file with no entry in the table fails here rather than passing unchecked.
        auto maker = entities.find(name);
        ASSERT_NE(maker, entities.end()) << "no entity class is known for the row file " << name
                                         << ": add it to this test's table";
        auto entity = maker->second();
        ASSERT_TRUE(entity);
        for (const auto& section : rows->array()) {
            ASSERT_TRUE(section.isArray());
            for (const auto& row : section.array()) {
                ASSERT_TRUE(row.isDictionary());
                auto item = VWInfoViewItem::initWithArgs(row);
                EXPECT_TRUE(item->Style() >= 1 && item->Style() <= 4) << item->Title();
                if (!item->Image().empty()) {
                    EXPECT_TRUE(kv::ui::Image::named(item->Image())) << item->Image();
                }
                // Rows with no property path, or whose value comes from a provider, have no key
                // path to check, so paths counts only those checked.
                if (item->PropertyName().empty() || item->HasValueProvider()) continue;
                ++paths;
                EXPECT_FALSE(entity->valueForKeyPath(item->PropertyName()).isNone()) << item->PropertyName();
            }
        }
    }
    EXPECT_GE(files, 4u);  // Deposit and Card in both languages
    EXPECT_GT(paths, 0u);
    // Both languages describe the same rows.
    for (const std::string name : {"Deposit", "Card"}) {
        auto fa = kv::plist::readFile((root / "fa" / (name + ".plist")).string());
        auto en = kv::plist::readFile((root / "en" / (name + ".plist")).string());
        ASSERT_TRUE(fa && en) << name;
        ASSERT_EQ(fa->array().size(), en->array().size()) << name;
        for (size_t s = 0; s < fa->array().size(); ++s) {
            ASSERT_EQ(fa->array()[s].array().size(), en->array()[s].array().size()) << name;
            for (size_t r = 0; r < fa->array()[s].array().size(); ++r) {
                auto a = VWInfoViewItem::initWithArgs(fa->array()[s].array()[r]);
                auto b = VWInfoViewItem::initWithArgs(en->array()[s].array()[r]);
                EXPECT_EQ(a->PropertyName(), b->PropertyName()) << name << " " << s << "/" << r;
                EXPECT_EQ(a->Style(), b->Style()) << name << " " << s << "/" << r;
            }
        }
    }
}

// What a screen shows in its header for an account: its name, else its number.
std::string titleOf(const OMAccount& account) {
    // Digits become Persian in both languages, so the header of account "0201" shows Persian
    // digits even in English.
    return USString::persianizeDigitsInString(account.Name().empty() ? account.Number() : account.Name());
}

// The values the page shows for each row, in order.
std::vector<std::string> shownValues(const std::shared_ptr<VWItemViewPage>& page) {
    // Cells are asked from the page as the table would ask for them. Only the two info cell kinds
    // carry lblValue; other cells add nothing, so indices need not match rows.
    std::vector<std::string> values;
    auto table = page->TableView();
    for (int s = 0; s < table->numberOfSections(); ++s) {
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            auto cell = page->tableViewCellForRowAtIndexPath(*table, {s, r});
            if (auto ordinary = std::dynamic_pointer_cast<VWInfoViewCell>(cell))
                values.push_back(ordinary->lblValue()->text());
            if (auto wide = std::dynamic_pointer_cast<VWInfoViewWide>(cell)) values.push_back(wide->lblValue()->text());
        }
    }
    return values;
}

// A value in either script of digits; a number read left to right is shown as one run.
bool shows(const std::vector<std::string>& values, const std::string& text) {
    // Four forms are tried: the text as given and with Persian digits, each plain and wrapped as
    // one left-to-right run. A number may show as any of these depending on the language.
    for (const std::string& digits : {text, USString::persianizeDigitsInString(text)})
        for (const std::string& shown : {digits, USString::leftToRightRun(digits)})
            if (std::find(values.begin(), values.end(), shown) != values.end()) return true;
    return false;
}

// The balance and iban fetches come first so the IBAN row has a value to show. The header must
// match titleOf.
TEST_P(BankScreensTest, TheInformationPagesOfADepositAndACard) {
    auto deposit = depositNumbered("0201-4455667-1");
    ASSERT_TRUE(deposit);
    fetch(deposit, "balance");
    fetch(deposit, "iban");
    ASSERT_FALSE(deposit->IBAN().empty());
    auto screen = VWItemViewController::initWithCornAndFileAndViewName(deposit, "Deposit", titleOf(*deposit));
    present(screen);
    auto values = shownValues(screen->ViewPage());
    EXPECT_TRUE(shows(values, "0201-4455667-1"));
    EXPECT_TRUE(shows(values, deposit->IBAN()));
    EXPECT_EQ(screen->MyHeaderText()->text(), titleOf(*deposit));
    shoot("info-deposit");

    OMCardPtr card;
    for (auto& c : OMCardRepository::Current()->items())
        if (c->Number() == "9997998234567890") card = c;
    ASSERT_TRUE(card);
    // The balance asks for the card's secrets; the page shows none of them.
    card->setPIN("1234");
    card->setCVV("567");
    card->setExpiresAt("0512");
    fetch(card, "balance");
    auto cardScreen = VWItemViewController::initWithCornAndFileAndViewName(card, "Card", titleOf(*card));
    present(cardScreen);
    values = shownValues(cardScreen->ViewPage());
    EXPECT_TRUE(shows(values, card->Number()));
    // Withdrawable is filled by the balance fetch just made.
    EXPECT_TRUE(shows(values, DecimalExtender::asString(card->Withdrawable())));
    for (const auto& value : values) {
        for (const std::string secret : {"1234", "567", "0512"}) {
            EXPECT_NE(value, secret);
            EXPECT_NE(value, USString::persianizeDigitsInString(secret));
        }
    }
    shoot("info-card");
}

// The deposits as a list page: number as header, name and balance below.
class DepositListPage : public VWListView {
public:
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& path) override {
        // Cells are reused by the identifier "Cell", else made. The row index picks the deposit
        // from the data source, the balance is shown with Persian digits, and a missing currency
        // leaves ParamB empty.
        auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
        if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-deposit.png");
        auto deposit = DataSource().at(static_cast<size_t>(path.row)).objectAs<OMDeposit>();
        cell->lblHeader()->setText(titleOf(*deposit));
        cell->lblParamA()->setText(
            USString::persianizeDigitsInString(DecimalExtender::asString(deposit->NetDeposited())));
        cell->lblParamB()->setText(deposit->Currency() ? deposit->Currency()->asString() : "");
        return cell;
    }
};

class DepositListScreen : public VWPanoViewController {
public:
    // The page is made by its registered class name, so the registration must come before the
    // screen loads.
    void viewDidLoad() override {
        VWPanoViewController::viewDidLoad();
        page = VWListView::newInstanceFromClassName<DepositListPage>("DepositListPage");
        addViewPages({page});
        MyHeaderText()->setText(title);
    }
    std::shared_ptr<DepositListPage> page;
    std::string title;
};

TEST_P(BankScreensTest, AListPageInEachOfItsStates) {
    // Registered before present, because viewDidLoad looks the class up by name.
    kv::ui::ClassRegistry::Current().registerClass<DepositListPage>("DepositListPage");
    auto screen = std::make_shared<DepositListScreen>();
    screen->title = persian ? "سپرده‌ها" : "Deposits";
    present(screen);
    auto page = screen->page;
    ASSERT_TRUE(page);
    kv::Array deposits;
    // The deposits are wrapped as values for the page's data source. At least three are required
    // so the success state shows several rows.
    for (auto& d : OMDepositRepository::Current()->toTypedArray()) deposits.push_back(kv::Value(d));
    ASSERT_GE(deposits.size(), 3u);

    // While loading, the table is hidden.
    page->setStateOnLoadingWithMessage();
    window->layoutIfNeeded();
    EXPECT_TRUE(page->MyTable()->isHidden());
    shoot("list-loading");

    // On success every deposit has a visible cell.
    page->setStateOnSuccessWithMessage("", deposits);
    window->layoutIfNeeded();
    ASSERT_FALSE(page->MyTable()->isHidden());
    EXPECT_EQ(page->MyTable()->visibleCells().size(), deposits.size());
    shoot("list-success");

    // Failure is entered from loading, as after a failed fetch, and it shows the retry button.
    page->setStateOnLoadingWithMessage();
    page->setStateOnFailureWithMessage("", false);
    window->layoutIfNeeded();
    EXPECT_FALSE(page->MyButton()->isHidden());
    shoot("list-failure");

    // Tapping retry leaves the failure state: the table is no longer hidden.
    ASSERT_TRUE(kv::ui::TestDriver().tap(page->MyButton()));
    window->layoutIfNeeded();
    EXPECT_FALSE(page->MyTable()->isHidden());

    // Success with an empty array shows the no-rows label.
    page->setStateOnSuccessWithMessage("", {});
    window->layoutIfNeeded();
    EXPECT_FALSE(page->MyLabel()->isHidden());
    shoot("list-no-rows");
}

// Every test runs once per language; SetUp passes GetParam to setLanguage.
INSTANTIATE_TEST_SUITE_P(Languages, BankScreensTest, ::testing::Values("fa", "en"));

}  // namespace
