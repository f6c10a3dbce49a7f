/*
 * A welcome widget. When woken from its nib, it loads its own gadget layout into itself, then
 * fills a caption with the localized last-login label and a label with the session's last sign-in
 * date, with digits persianized under a Persian interface. Its outlet table adds its three members
 * to the base class's table, so the layout can connect them by name.
 */
#include "src/Wapp/Viewers/Widgets/WDWelcome.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/Gadgets/GTGadgetLayout.h"

void WDWelcome::awakeFromNib() {
    ZNView::awakeFromNib();
    // A set container means the layout is already loaded, so a second wake leaves the labels as
    // they are.
    if (container_) return;  // already loaded
    // If the gadget layout fails to load, the labels are never filled.
    if (!GTGadgetLayout::load(*this, "WDWelcome", [](WDWelcome& w) { return w.container_; })) return;
    // The layout that placed the widget is loaded by now.
    const bool persian = Extender::isPersianInterface();
    if (lblCaption_) {
        lblCaption_->setText(CELocalizedText::textForKey("LastLogin"));
        lblCaption_->setTextAlignment(kv::ui::TextAlignment::Natural);
    }
    if (lblLabel_) {
        const auto text = DateExtender::asString(EXSession::Current()->LastLogin());
        // Under a non-Persian interface, the date keeps its digits unchanged.
        lblLabel_->setText(persian ? USString::persianizeDigitsInString(text) : text);
        lblLabel_->setTextAlignment(kv::ui::TextAlignment::Natural);
    }
}

const kv::ui::Connections& WDWelcome::connections() const {
    // Built once; it extends the base class's outlets with the three connected here.
    static const kv::ui::Connections table(ZNView::connections(),
                                           {
                                               kv::ui::outlet("Container", &WDWelcome::container_),
                                               kv::ui::outlet("lblLabel", &WDWelcome::lblLabel_),
                                               kv::ui::outlet("lblCaption", &WDWelcome::lblCaption_),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WDWelcome);
