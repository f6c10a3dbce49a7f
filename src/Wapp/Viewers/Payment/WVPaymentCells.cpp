/*
 * Wires the catalogue cells and the form cells to their adapters. A title cell's button reopens
 * its row through the adapter with remember set. A form cell's card and pay buttons go from
 * adapter to page to screen, asking the screen to choose a card for this cell or to pay for the
 * adapter's profile. Each step is a weak link or may be absent, and a missing one drops the tap.
 */
#include "src/Wapp/Viewers/Payment/WVPaymentCells.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/Payment/WVPaymentAdapters.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"

void WVProfileViewCell::btnTitle_Clicked(const kv::ObjectPtr&) {
    // A cell whose adapter has been freed does nothing.
    if (auto adapter = adapter_.lock()) adapter->open(row_, true);
}

const kv::ui::Connections& WVProfileViewCell::connections() const {
    static const kv::ui::Connections table(
        kv::ui::TableViewCell::connections(),
        {
            kv::ui::outlet("btnTitle", &WVProfileViewCell::btnTitle),
            kv::ui::action("btnTitle_Clicked:", &WVProfileViewCell::btnTitle_Clicked),
        });
    return table;
}

void WVElementViewCell::btnSource_Clicked(const kv::ObjectPtr&) {
    auto adapter = Adapter();
    auto page = adapter ? adapter->ViewPage() : nullptr;
    if (auto screen = page ? page->screen() : nullptr) screen->chooseCardFor(sharedSelf(this));
}

void WVElementViewCell::btnPayment_Clicked(const kv::ObjectPtr&) {
    auto adapter = Adapter();
    auto page = adapter ? adapter->ViewPage() : nullptr;
    // Pays for the profile the adapter was built with, not for any element of this cell.
    if (auto screen = page ? page->screen() : nullptr) screen->payFor(adapter->PaymentProfile());
}

const kv::ui::Connections& WVElementViewCell::connections() const {
    using Cell = WVElementViewCell;
    // One table serves every row kind; valueRows tells value rows apart by a non-null txtValue.
    static const kv::ui::Connections table(kv::ui::TableViewCell::connections(),
                                           {
                                               kv::ui::outlet("txtValue", &Cell::txtValue),
                                               kv::ui::outlet("txtAmount", &Cell::txtAmount),
                                               kv::ui::outlet("btnSource", &Cell::btnSource),
                                               kv::ui::outlet("btnPayment", &Cell::btnPayment),
                                               kv::ui::action("btnSource_Clicked:", &Cell::btnSource_Clicked),
                                               kv::ui::action("btnPayment_Clicked:", &Cell::btnPayment_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WVProfileViewCell);
KV_UI_REGISTER_CLASS(WVElementViewCell);
