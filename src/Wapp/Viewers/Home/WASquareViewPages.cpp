/*
 * Fills in the home screen's fixed pages: the welcome text and the entry tables of the main and
 * payments menus. Each Entries table is built once in a function-local static and returned by
 * reference, so every call gets the same entries in the same order. The payments entries that need
 * a card carry hasCards and the Payment.NoCard key.
 */
#include "src/Wapp/Viewers/Home/WASquareViewPages.h"

#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewController.h"
#include "src/Wapp/Viewers/WERoutes.h"

namespace {

// Reads the current count on each call rather than caching it.
bool hasCards() { return OMCardRepository::Current()->count() > 0; }

}  // namespace

void WASquareViewPageA::onViewDidLoad() {
    WASquarePage::onViewDidLoad();
    // A layout without the label leaves the page as loaded.
    if (!lblWelcome) return;
    lblWelcome->setText(CELocalizedText::textForKey("Square.Welcome"));
    lblWelcome->setTextAlignment(kv::ui::TextAlignment::Natural);
}

const kv::ui::Connections& WASquareViewPageA::connections() const {
    // Adds the lblWelcome outlet to the base form's connections; the table is built once on first
    // use.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("lblWelcome", &WASquareViewPageA::lblWelcome),
                                           });
    return table;
}

const std::vector<WASquareViewPageE::Entry>& WASquareViewPageE::Entries() {
    static const std::vector<Entry> entries{
        {"btnTransfer", "Button.Transfer", "ico-transfer.png", route(WERoutes::transfers)},
        {"btnInfoDesk", "Button.InfoDesk", "ico-periodics.png", route(WERoutes::infoDesk)},
        {"btnTransactions", "Button.Transactions", "ico-list.png", screenOf<WETransactionsViewController>()},
        {"btnSettings", "Button.Settings", "ico-card.png", route(WERoutes::settings)},
    };
    return entries;
}

const std::vector<WASquareViewPageF::Entry>& WASquareViewPageF::Entries() {
    static const std::vector<Entry> entries{
        {"btnBillings", "Button.Billings", "ico-card.png", route(WERoutes::billings), hasCards, "Payment.NoCard"},
        {"btnPayments", "Button.Payments", "ico-card.png", route(WERoutes::payments), hasCards, "Payment.NoCard"},
        // The payment history opens with or without a card.
        {"btnShopings", "Button.Shopings", "ico-card.png", route(WERoutes::shopings)},
    };
    return entries;
}

KV_UI_REGISTER_CLASS(WASquareViewPageA);
KV_UI_REGISTER_CLASS(WASquareViewPageE);
KV_UI_REGISTER_CLASS(WASquareViewPageF);
