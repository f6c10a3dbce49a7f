/*
 * Turns the deposit-to-deposit screen into a standing order by overriding its hooks. It loads the
 * standing-order form, keeps a typed pointer to it, and asks it for a zero refusal and for the
 * order's arguments. Failure text is built from the standing-order or common error contexts.
 */
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewController.h"

#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

std::shared_ptr<WETransferSOTViewController> WETransferSOTViewController::initWithSource(OMDepositPtr source) {
    auto screen = std::make_shared<WETransferSOTViewController>();
    screen->source_ = std::move(source);
    return screen;
}

std::shared_ptr<WETransferNFTViewPageA> WETransferSOTViewController::loadFormPages(LimitPages& limits) {
    // This is the same object the base keeps as pageA_, held here in its own type so the hooks
    // need no cast; it is null when loading fails.
    pageSOT_ = loadPages<WETransferSOTViewPageA>(layoutName(), {limitPageClassB(), limitPageClassC()}, limits);
    return pageSOT_;
}

std::optional<std::string> WETransferSOTViewController::refusalBeforeAmount() const {
    auto page = ViewPageSOT();
    // With no form there is no refusal.
    return page ? page->zeroRefusal() : std::nullopt;
}

kv::Dictionary WETransferSOTViewController::transactionArguments() const {
    auto page = ViewPageSOT();
    return page ? page->orderArguments() : kv::Dictionary{};
}

std::string WETransferSOTViewController::failureText(const kv::ExceptionPtr& error) const {
    return WAErrorMessageBuilder::buildWithAnyContextIn({WAErrorContextTransferSOT, WAErrorContextCommon}, std::nullopt,
                                                        error, CELocalizedText::textForKey("Transfer.Msg.Failure"));
}
