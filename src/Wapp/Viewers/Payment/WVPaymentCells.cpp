#include "src/Wapp/Viewers/Payment/WVPaymentCells.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/Payment/WVPaymentAdapters.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"

const kv::ui::Connections& WVProfileViewCell::connections() const {
    static const kv::ui::Connections table(kv::ui::TableViewCell::connections(),
                                           {kv::ui::outlet("btnTitle", &WVProfileViewCell::btnTitle)});
    return table;
}

void WVElementViewCell::btnPayment_Clicked(const kv::ObjectPtr&) {
    auto adapter = Adapter();
    auto page = adapter ? adapter->ViewPage() : nullptr;
    if (auto screen = page ? page->screen() : nullptr) screen->payFor(adapter->PaymentProfile());
}

const kv::ui::Connections& WVElementViewCell::connections() const {
    using Cell = WVElementViewCell;
    static const kv::ui::Connections table(kv::ui::TableViewCell::connections(),
                                           {
                                               kv::ui::outlet("txtValue", &Cell::txtValue),
                                               kv::ui::outlet("txtAmount", &Cell::txtAmount),
                                               kv::ui::outlet("btnSource", &Cell::btnSource),
                                               kv::ui::outlet("btnPayment", &Cell::btnPayment),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WVProfileViewCell);
KV_UI_REGISTER_CLASS(WVElementViewCell);
