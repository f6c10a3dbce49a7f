/*
 * Builds the periodic-report page and turns its taps into actions. One table of member pointers,
 * block names and title keys drives both choosers, so the build, the shared click action and the
 * list each chooser opens treat them alike. A chooser's pick is written back into it from a modal
 * list. The add tap validates, shows the screen's overlay and reads both picks into a new
 * OMPeriodic for the screen's deposit, then passes it to proceedWithPeriodic.
 */
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewPage.h"

#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "src/Core/ObjectModel/OMPeriodic.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewController.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWapp.h"

namespace {

std::string valueOf(const std::shared_ptr<GTChooser>& chooser) {
    // An absent chooser, or one with nothing picked, gives an empty string.
    return chooser && chooser->Coeur() ? chooser->Coeur()->Value().asText() : std::string();
}

// The two choosers: where their choices come from and the title of their list.
const struct {
    std::shared_ptr<GTChooser> WEPeriodicViewPage::*chooser;
    const char* block;
    const char* titleKey;
} kChoosers[] = {{&WEPeriodicViewPage::btnPeriodicType, "PeriodicType", "Chooser.Title.PeriodicType"},
                 {&WEPeriodicViewPage::btnDurationType, "DurationType", "Chooser.Title.DurationType"}};

}  // namespace

void WEPeriodicViewPage::ctor() {
    if (lblDescription) {
        lblDescription->setText(CELocalizedText::textForKey("Periodic.Desc"));
        lblDescription->setTextAlignment(kv::ui::TextAlignment::Natural);
    }
    for (const auto& entry : kChoosers) {
        // Reads the chooser member through the pointer stored in the table; a missing outlet is
        // skipped.
        const auto& chooser = this->*entry.chooser;
        if (!chooser) continue;
        chooser->setTitle(CELocalizedText::textForKey(entry.titleKey));
        chooser->setImage(kv::ui::Image::named("transfer-st.png"));
    }
    if (btnAdd) {
        btnAdd->setTitle(CELocalizedText::textForKey("Button.Periodic.Add"));
        btnAdd->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"));
    }
}

void WEPeriodicViewPage::btnChooser_Clicked(const kv::ObjectPtr& sender) {
    for (const auto& entry : kChoosers) {
        const auto& chooser = this->*entry.chooser;
        // The sender is matched by identity against each chooser; a sender matching neither opens
        // nothing.
        if (chooser && chooser == sender) openChooser(chooser, entry.block, entry.titleKey);
    }
}

void WEPeriodicViewPage::openChooser(const std::shared_ptr<GTChooser>& chooser, const std::string& block,
                                     const std::string& titleKey) {
    // The block name selects the title-value choices the helper returns; the title key labels the
    // list.
    auto list = VWListViewController::initAsListOnlyWithDataSourceAndViewName(
        WAHelper::listOfTitleValueFromBlock(block), CELocalizedText::textForKey(titleKey));
    // Held weakly so the open list does not keep the chooser alive; a chooser gone by the time of
    // the pick is left alone.
    std::weak_ptr<GTChooser> weakChooser = chooser;
    list->setOnItemSelected([weakChooser](const CETitleValuePtr& item) {
        // The picked item becomes the chooser's value, which valueOf later reads as text.
        if (auto picked = weakChooser.lock()) picked->setCoeur(item);
    });
    // Without a navigation controller the list is never shown.
    if (auto navigation = WAWapp::Current()->NavigationController()) {
        navigation->presentModalViewController(list, true);
    }
}

void WEPeriodicViewPage::btnAdd_Clicked(const kv::ObjectPtr& sender) {
    (void)sender;
    auto screen = this->screen();
    if (!screen || !screen->validate()) return;
    // Shown before the request is sent; the controller hides it when the exchange ends either way.
    if (screen->hudProgressBar()) screen->hudProgressBar()->show(true);
    // An unpicked chooser converts like any other value: monthly balance.
    auto periodic = std::make_shared<OMPeriodic>();
    periodic->setPeriodicType(OMPeriodic::periodicTypeFromString(valueOf(btnPeriodicType)));
    periodic->setDurationType(OMPeriodic::durationTypeFromString(valueOf(btnDurationType)));
    periodic->setDeposit(screen->Deposit());
    periodic->setDurationSize(1);
    screen->proceedWithPeriodic(periodic);
}

const kv::ui::Connections& WEPeriodicViewPage::connections() const {
    using Page = WEPeriodicViewPage;
    // Both choosers share the one btnChooser_Clicked action, which tells them apart by sender.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("lblDescription", &WEPeriodicViewPage::lblDescription),
                                               kv::ui::outlet("btnPeriodicType", &WEPeriodicViewPage::btnPeriodicType),
                                               kv::ui::outlet("btnDurationType", &WEPeriodicViewPage::btnDurationType),
                                               kv::ui::outlet("txtDurationSize", &WEPeriodicViewPage::txtDurationSize),
                                               kv::ui::outlet("btnAdd", &WEPeriodicViewPage::btnAdd),
                                               kv::ui::action("btnAdd_Clicked:", &WEPeriodicViewPage::btnAdd_Clicked),
                                               kv::ui::action("btnChooser_Clicked:", &Page::btnChooser_Clicked),
                                           });
    return table;
}

// Registered under the name that viewDidLoad loads the layout by.
KV_UI_REGISTER_CLASS(WEPeriodicViewPage);
