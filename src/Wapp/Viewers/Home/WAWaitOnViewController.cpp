#include "src/Wapp/Viewers/Home/WAWaitOnViewController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Data/DTChangable.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/Home/WAWaitOnViewPage.h"
#include "src/Wapp/WAWapp.h"

namespace {

constexpr const char* kCheckedKeys[WAWaitOnViewPage::kRows] = {"Repository.Deposit.Checked", "Repository.Card.Checked",
                                                               "Repository.Loan.Checked",
                                                               "Repository.PaymentService.Checked"};

// The list of each row, in row order.
// A row's stored list, seen as the list and as the server work that fills it.
struct ListOfRow {
    std::shared_ptr<DTRepository> list;
    std::shared_ptr<DTChangable> work;
};

template <class Repository>
ListOfRow listOf(const std::shared_ptr<Repository>& repository) {
    return {repository, repository};
}

ListOfRow listOfRow(int row) {
    switch (row) {
        case 0: return listOf(OMDepositRepository::Current());
        case 1: return listOf(OMCardRepository::Current());
        case 2: return listOf(OMLoanRepository::Current());
        case 3: return listOf(OMPaymentServiceRepository::Current());
        default: return {};
    }
}

// Whether two pointers hold one object, whichever of its bases they point to.
bool sameObject(const std::shared_ptr<const void>& a, const std::shared_ptr<const void>& b) {
    return a && b && !a.owner_before(b) && !b.owner_before(a);
}

// The bank answered, but the answer could not be stored: a repository's
// insert, or the database under it, failed.
bool isStoreFailure(const kv::ExceptionPtr& error) {
    if (!error) return true;  // a failed table write carries no error
    const std::string& name = error->name();
    return name == "AddEntity" || name.rfind("Sqlite", 0) == 0 || name.rfind("Database", 0) == 0;
}

// The cancel question while it is up: until it is answered no hand-over
// happens (Yes signs out, No goes on). One first-load page at a time.
std::weak_ptr<kv::ui::AlertView>& cancelQuestion() {
    static std::weak_ptr<kv::ui::AlertView> question;
    return question;
}

bool isAskingToCancel() {
    auto asked = cancelQuestion().lock();
    return asked && asked->isVisible();
}

}  // namespace

int WAWaitOnViewController::rowOfSender(const kv::ObjectPtr& sender) {
    for (int row = 0; row < WAWaitOnViewPage::kRows; ++row) {
        if (sameObject(sender, listOfRow(row).list)) return row;
    }
    return -1;
}

bool WAWaitOnViewController::listIsEmpty(int row) {
    auto list = listOfRow(row).list;
    return list && list->count() == 0;
}

void WAWaitOnViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    if (!loadViewPage<WAWaitOnViewPage>("WAWaitOnViewPage")) return;
    MyHeaderItemA()->setHidden(true);
}

void WAWaitOnViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    startExchange();
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.WaitOn"));
}

void WAWaitOnViewController::startExchange() {
    auto page = this->page();
    if (!page) return;
    std::shared_ptr<DTChangeEventHandler> self = sharedSelf(this);
    for (int row = 0; row < WAWaitOnViewPage::kRows; ++row) {
        auto [list, work] = listOfRow(row);
        if (list->count() != 0) {
            page->setSuccessStatusForIndex(row);
        } else if (work) {
            work->changeWithVerb(OMVerbs::Any, {}, self);
        }
    }
}

void WAWaitOnViewController::onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr&) {
    const int row = rowOfSender(sender);
    auto page = this->page();
    if (row < 0 || !page) return;
    page->setSuccessStatusForIndex(row);
    CERegistry::Current()->setRegistryKeyValue(kv::Value(true), kCheckedKeys[row]);
    handover();
}

void WAWaitOnViewController::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    const int row = rowOfSender(sender);
    auto page = this->page();
    if (row < 0 || !page) return;
    page->setFailureStatusForIndex(row);
    if (args && isStoreFailure(args->Exception())) storeFailed_ = true;
    handover();
}

void WAWaitOnViewController::removeListHandlers() {
    for (int row = 0; row < WAWaitOnViewPage::kRows; ++row) listOfRow(row).list->removeChangeEventHandlers();
}

void WAWaitOnViewController::handover() {
    auto page = this->page();
    if (!page) return;
    // While the cancel question is up nothing moves on; its answer decides.
    if (isAskingToCancel()) return;
    for (int row = 0; row < WAWaitOnViewPage::kRows; ++row) {
        auto cell = page->getTableCellForRow(row);
        if (cell && cell->isWaiting()) return;
    }
    removeListHandlers();
    auto navigation = navigationController();
    if (!navigation) return;
    auto self = selfController();
    auto screens = navigation->viewControllers();
    screens.erase(std::remove(screens.begin(), screens.end(), self), screens.end());
    navigation->setViewControllers(screens, false);
    navigation->pushViewController(std::make_shared<WASquareViewController>(), true);
    // Empty lists on the home would read as "you have no accounts".
    if (storeFailed_) {
        UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("WAWaitOnViewController.StoreFailure"))
            ->show();
    }
}

void WAWaitOnViewController::cancelAndExit() {
    if (isAskingToCancel()) return;  // one question at a time
    auto weak = weakSelf(this);
    cancelQuestion() = UIAlertViewExtender::askYesNo(
        CELocalizedText::textForKey("WAWaitOnViewController.CancelAndExit"),
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            removeListHandlers();
            WAWapp::signOut();
            if (auto navigation = self->navigationController()) navigation->popViewControllerAnimated(true);
        },
        [weak] {
            // The lists that came in meanwhile may all be there.
            if (auto self = weak.lock()) self->handover();
        });
}
