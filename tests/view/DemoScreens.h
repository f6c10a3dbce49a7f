/*
 * Holds the demo screens and the texts both languages share. kDemoTexts maps each key to a Persian
 * and an English text, and localiseTree walks a freshly loaded view tree, looks up each label's
 * text and aligns labels and fields to the reading side. DemoFormController loads DemoFormView,
 * decorates the header, runs the page's ctor and then attaches validators to the page's fields.
 * DemoPanoController loads one DemoPage per key and gives each a pointer to its own trace, so the
 * hooks of all three pages and the page changes land in one ordered list.
 */
#pragma once

// The demo screens the view framework's tests drive: a form screen with four
// text gadgets (name, card number in Persian digits, a secret PIN, an amount
// at the bottom of a tall page) and a paged screen of three pages.
#include <memory>
#include <string>
#include <vector>

#include "halvik/Extenders/Extender.h"
#include "platform/ui/Label.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNValueLengthValidator.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWFormViewController.h"
#include "src/View/VWPageOf.h"
#include "src/View/VWPanoViewController.h"
#include "tests/view/ViewTestSupport.h"

namespace viewtest {

// Each entry holds the Persian text first and the English text second, under one key.
inline const Texts kDemoTexts = {
    {"Demo.Title", {"انتقال به کارت", "Card transfer"}},
    {"Demo.Done", {"ادامه", "Next"}},
    {"Demo.Intro",
     {"مشخصات گیرنده و مبلغ را وارد کنید. کارت مقصد باید ۱۶ رقم باشد.",
      "Type the receiver and the amount. The target card has 16 digits."}},
    {"Demo.Name", {"نام گیرنده", "Receiver"}},
    {"Demo.Card", {"شماره کارت مقصد", "Target card number"}},
    {"Demo.Pin", {"رمز دوم کارت", "Card second PIN"}},
    {"Demo.Note",
     {"کارمزد انتقال از حساب شما کسر می‌شود و رسید آن در تاریخچه انتقال‌ها دیده "
      "می‌شود.",
      "The fee is taken from your account; the receipt shows in the transfer history."}},
    {"Demo.Amount", {"مبلغ (ریال)", "Amount (IRR)"}},
    {"Demo.NamePlaceholder", {"نام و نام خانوادگی", "Full name"}},
    {"Demo.CardPlaceholder", {"۱۶ رقم", "16 digits"}},
    {"Demo.Msg.Name", {"نام گیرنده را وارد کنید.", "Type the receiver's name."}},
    {"Demo.Msg.Card", {"شماره کارت باید ۱۶ رقم باشد.", "The card number has 16 digits."}},
    {"Demo.Page.A", {"اطلاعات سپرده", "Deposit details"}},
    {"Demo.Page.B", {"صورتحساب", "Statement"}},
    {"Demo.Page.C", {"چک‌ها", "Cheques"}},
    {"Demo.Body.A",
     {"موجودی، نوع سپرده و شعبه افتتاح در این صفحه آمده است.",
      "The balance, the deposit's kind and its branch are on this page."}},
    {"Demo.Body.B",
     {"گردش‌های سپرده در بازه دلخواه.", "The deposit's lines over a chosen period."}},
    {"Demo.Body.C", {"چک‌های صادره و وارده.", "Cheques written and received."}},
};

// Texts in the language, and labels and fields aligned to its reading side.
inline void localiseTree(kv::ui::View& view, bool persian) {
    // Persian reads from the right, so labels and fields are aligned right; otherwise they are
    // aligned left.
    const auto side = persian ? kv::ui::TextAlignment::Right : kv::ui::TextAlignment::Left;
    if (auto* label = dynamic_cast<kv::ui::Label*>(&view)) {
        // The label's current text serves as the lookup key, so layouts carry keys such as
        // "Demo.Name" in their labels.
        label->setText(ViewTest::tr(kDemoTexts, label->text(), persian));
        label->setTextAlignment(side);
    }
    if (auto* field = dynamic_cast<kv::ui::TextField*>(&view)) field->setTextAlignment(side);
    // Recurses depth first, so every nested label and field is localised, not only direct
    // subviews.
    for (auto& sub : view.subviews()) localiseTree(*sub, persian);
}

class DemoFormView : public VWFormView {
public:
    // Set from the loaded layout through the outlets in connections(), so they are null until the
    // layout is connected.
    std::shared_ptr<GTTextField> fldName, fldCard, fldPin, fldAmount;
    // Each hook appends its name, so the tests can check the order, for example onInit, ctor,
    // onViewWillAppear, onViewDidAppear.
    std::vector<std::string> hooks;

    void onInit() override {
        VWFormView::onInit();
        hooks.push_back("onInit");
    }
    void onViewWillAppear(bool animated) override {
        VWFormView::onViewWillAppear(animated);
        hooks.push_back("onViewWillAppear");
    }
    void onViewDidAppear(bool animated) override {
        VWFormView::onViewDidAppear(animated);
        hooks.push_back("onViewDidAppear");
    }
    void onViewWillDisappear(bool animated) override {
        VWFormView::onViewWillDisappear(animated);
        hooks.push_back("onViewWillDisappear");
    }
    void onViewDidDisappear(bool animated) override { hooks.push_back("onViewDidDisappear"); }

    // Uses all four fields, so it must run after the layout has connected them; DemoFormController
    // calls it once the page is loaded.
    void ctor() override {
        hooks.push_back("ctor");
        // Any nonzero preferred language is taken as Persian.
        const bool persian = Extender::preferedLanguage() != 0;
        localiseTree(*this, persian);
        // The page itself handles the text events of every field.
        auto handler = std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(self());
        for (auto& f : {fldName, fldCard, fldPin, fldAmount}) f->setTextFieldEventHandler(handler);
        fldName->TextCoeur()->setPlaceholder(ViewTest::tr(kDemoTexts, "Demo.NamePlaceholder", persian));
        fldName->TextCoeur()->setMaxTextLength(24);
        fldCard->TextCoeur()->setPlaceholder(ViewTest::tr(kDemoTexts, "Demo.CardPlaceholder", persian));
        fldCard->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::NumberPad);
        // The 16-character cap matches the card validator, whose minimum and maximum are both 16.
        fldCard->TextCoeur()->setMaxTextLength(16);
        fldCard->setPersianizeDigits(true);
        fldPin->TextCoeur()->setSecureTextEntry(true);
        fldPin->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::NumberPad);
        fldAmount->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::NumberPad);
        fldAmount->setPersianizeDigits(true);
    }

    const kv::ui::Connections& connections() const override {
        // Built once on first call and shared by every instance: the base outlets plus the four
        // fields.
        static const kv::ui::Connections table(VWFormView::connections(),
                                               {
                                                   kv::ui::outlet("fldName", &DemoFormView::fldName),
                                                   kv::ui::outlet("fldCard", &DemoFormView::fldCard),
                                                   kv::ui::outlet("fldPin", &DemoFormView::fldPin),
                                                   kv::ui::outlet("fldAmount", &DemoFormView::fldAmount),
                                               });
        return table;
    }
};

class DemoFormController : public VWFormViewController {
public:
    std::shared_ptr<DemoFormView> page;
    std::vector<unsigned> headerTaps;

    void viewDidLoad() override {
        VWFormViewController::viewDidLoad();
        // A failed load is recorded as a test failure, and the early return leaves the screen
        // without a page.
        auto loaded = ViewTest::loadTestLayout("DemoFormViewPageR");
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        page = loaded.objectAt<DemoFormView>(0);
        if (!page) return;
        setViewPage(page);
        preview(page);
        const bool persian = Extender::preferedLanguage() != 0;
        MyHeaderText()->setText(ViewTest::tr(kDemoTexts, "Demo.Title", persian));
        MyHeaderItemB()->setHidden(false);
        MyHeaderItemB()->setTitle(ViewTest::tr(kDemoTexts, "Demo.Done", persian));
        // Runs after the header is set and before the validators, so the recorded hooks show ctor
        // right after onInit and ahead of any appearance hook.
        page->ctor();
        auto name =
            std::make_shared<ZNEmptyValueValidator>(page->fldName, ViewTest::tr(kDemoTexts, "Demo.Msg.Name", persian));
        auto card =
            std::make_shared<ZNValueLengthValidator>(page->fldCard, ViewTest::tr(kDemoTexts, "Demo.Msg.Card", persian));
        // Equal bounds mean the card number passes only at exactly 16 characters.
        card->setMinLength(16);
        card->setMaxLength(16);
        includeValidator(name);
        includeValidator(card);
    }
    void onHeaderItemClicked(unsigned tag) override {
        // Every tap is recorded with its tag, but only the done item runs the validators.
        headerTaps.push_back(tag);
        if (tag == kHeaderItemDone) validate();
    }
};

// DemoPage names this controller as a template argument before the controller is defined.
class DemoPanoController;

// A page of the paged demo that records the hooks it gets and decorates
// the footer of the screen that lists it with its own button.
class DemoPage : public VWPageOf<DemoPanoController, VWBaseView> {
public:
    // Chooses the page's title and body texts ("Demo.Page." plus key) and which footer item it
    // shows.
    std::string key;  // "A", "B" or "C"
    // Not owned: it points at the controller's trace, and when it is null, note records nothing.
    std::vector<std::string>* trace = nullptr;
    std::shared_ptr<kv::ui::Label> lblHeading, lblBody;

    void note(const std::string& what) {
        // Entries read like "A.onViewDidLoad", so pages sharing one trace stay apart.
        if (trace) trace->push_back(key + "." + what);
    }
    void onViewDidLoad() override {
        note("onViewDidLoad");
        const bool persian = Extender::preferedLanguage() != 0;
        setViewName(ViewTest::tr(kDemoTexts, "Demo.Page." + key, persian));
        // The heading takes the name just set, so the page name and the heading show the same
        // text.
        lblHeading->setText(ViewName());
        lblBody->setText(ViewTest::tr(kDemoTexts, "Demo.Body." + key, persian));
        localiseTree(*this, persian);
    }
    void onViewWillAppear(bool) override { note("onViewWillAppear"); }
    void onViewDidAppear(bool) override { note("onViewDidAppear"); }
    void onViewWillDisappear(bool) override { note("onViewWillDisappear"); }
    void onViewDidDisappear(bool) override { note("onViewDidDisappear"); }
    void customize() override;
    const kv::ui::Connections& connections() const override {
        static const kv::ui::Connections table(VWBaseView::connections(),
                                               {
                                                   kv::ui::outlet("lblHeading", &DemoPage::lblHeading),
                                                   kv::ui::outlet("lblBody", &DemoPage::lblBody),
                                               });
        return table;
    }
};

class DemoPanoController : public VWPanoViewController {
public:
    // Shared by all three pages through their trace pointers, together with this controller's
    // page-change entries.
    std::vector<std::string> trace;
    // Whether the screen jumps to its first logical page when it appears.
    bool jumpOnAppear = true;

    void viewDidLoad() override {
        VWPanoViewController::viewDidLoad();
        std::vector<std::shared_ptr<VWBaseView>> pages;
        for (const char* key : {"A", "B", "C"}) {
            // Each key gets its own freshly loaded page, so the three pages share no views.
            auto loaded = ViewTest::loadTestLayout("DemoInfoPage");
            EXPECT_TRUE(loaded.ok()) << loaded.error;
            auto page = loaded.objectAt<DemoPage>(0);
            page->key = key;
            // Set before addViewPages, so any hook the pages get from then on is recorded.
            page->trace = &trace;
            pages.push_back(page);
        }
        addViewPages(pages);
    }
    void viewDidAppear(bool animated) override {
        VWPanoViewController::viewDidAppear(animated);
        if (!jumpOnAppear) return;
        const int first = positionOfPage(ListedPages().front());
        // Taken before setPageTo, because after the jump the current index always equals first.
        const bool moved = CurrentPageIndex() != first;
        setPageTo(first, true);
        // Already on the first page (English): no page change is announced,
        // so the screen decorates that page itself, once.
        if (!moved && !decorated) {
            decorated = true;
            CurrentPage()->customize();
            MyHeaderText()->setText(CurrentPage()->ViewName());
        }
    }
    // Keeps the self-decoration to one time, even if the screen appears again.
    bool decorated = false;
    void onPageChanged(unsigned index) override {
        trace.push_back("onPageChanged " + std::to_string(index));
        // Recorded before the base handling, so the change entry comes ahead of anything the base
        // triggers.
        VWPanoViewController::onPageChanged(index);
    }
};

// Defined after DemoPanoController because it calls members of the screen, which need the complete
// type.
inline void DemoPage::customize() {
    note("customize");
    auto s = screen();
    // A page that is on no screen has no footer to decorate.
    if (!s) return;
    // Page A shows footer item A and page B shows item B; page C shows neither, and every page
    // shows item D.
    if (key == "A") VWBaseViewController::showItem(s->MyFooterItemA(), "ico-load.png");
    if (key == "B") VWBaseViewController::showItem(s->MyFooterItemB(), "ico-filter.png");
    VWBaseViewController::showItem(s->MyFooterItemD(), "ico_about.png");
}

}  // namespace viewtest
