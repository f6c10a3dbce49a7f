// Home's card and loan lists: what their flows share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "halvik/Core/USString.h"
#include "platform/ui/ActionSheet.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"
#include "src/Wapp/Viewers/Home/WASquareListPage.h"
#include "tests/flows/home/HomeFixture.h"

namespace hometest {

// Logical positions (English order F, E, A, B, C, D).
inline constexpr int kCards = 4;
inline constexpr int kLoans = 5;

class HomeListFixture : public HomeFixture {
protected:
    // Onto a list page, as the app made it when it was first shown (its
    // rows are not rebuilt here).
    std::shared_ptr<WASquareListPage> toList(int logical) {
        swipeTo(logical);
        auto page = std::dynamic_pointer_cast<WASquareListPage>(home->CurrentPage());
        if (!page) return nullptr;
        window->layoutIfNeeded();
        return page;
    }
    std::string shown(const std::string& text) const {
        return GetParam() == "fa" ? USString::persianizeDigitsInString(text) : text;
    }
    static std::vector<std::string> sheetTitles() {
        std::vector<std::string> out;
        auto sheet = kv::ui::TestDriver::topSheet();
        if (!sheet) return out;
        for (int i = 0; i < sheet->numberOfButtons(); ++i) out.push_back(sheet->buttonTitleAtIndex(i));
        return out;
    }
    std::vector<std::string> texts(const std::vector<const char*>& keys) const {
        std::vector<std::string> out;
        for (const char* key : keys) out.push_back(text(key));
        return out;
    }
    // Long-presses a row; the menu it opens is on top.
    void press(const std::shared_ptr<WASquareListPage>& page, int row) {
        ASSERT_TRUE(driver.longPressRow(page->MyTable(), {0, row}));
        kv::RunLoop::Current().runUntilIdle();
        ASSERT_TRUE(kv::ui::TestDriver::topSheet());
    }
    void choose(int index) {
        kv::ui::TestDriver::topSheet()->dismissWithClickedButtonIndex(index, false);
        driver.settle();
    }
    std::shared_ptr<VWViewCell> cellAt(const std::shared_ptr<WASquareListPage>& page, int row) {
        return std::dynamic_pointer_cast<VWViewCell>(page->tableViewCellForRowAtIndexPath(*page->MyTable(), {0, row}));
    }
    // Every command the bank got, sign-ins included.
    size_t commandCount() const { return dispatcher_.received().size(); }

    // Renames through the menu's first entry; nothing may reach the bank.
    void renameRow(const std::shared_ptr<WASquareListPage>& page, int row, const std::string& name) {
        const auto before = commandCount();
        press(page, row);
        choose(0);
        ASSERT_NO_FATAL_FAILURE(renameInDialog(name));
        driver.settle();
        EXPECT_EQ(commandCount(), before) << "rename is local";
    }

    std::shared_ptr<DGCardSecurityViewController> securityDialog() const {
        return std::dynamic_pointer_cast<DGCardSecurityViewController>(
            app->NavigationController()->presentedViewController());
    }
    // Types the card's secrets into the open dialog; the expiry wheels take
    // a Persian year and month.
    void typeSecrets(const std::string& pin, const std::string& cvv, int year, int month) {
        auto dialog = securityDialog();
        ASSERT_TRUE(dialog);
        auto page = dialog->page();
        ASSERT_TRUE(page);
        driver.focus(page->txtPIN->TextCoeur());
        driver.type(page->txtPIN->TextCoeur(), pin);
        driver.focus(page->txtCVV->TextCoeur());
        driver.type(page->txtCVV->TextCoeur(), cvv);
        driver.resignFocus();
        ASSERT_TRUE(driver.spin(page->pcvEXD, 0, 1454 - year));
        ASSERT_TRUE(driver.spin(page->pcvEXD, 1, month - 1));
    }
    void closeDialog(unsigned tag) {
        auto dialog = securityDialog();
        ASSERT_TRUE(dialog);
        dialog->onHeaderItemClicked(tag);
        driver.settle();
        ASSERT_TRUE(runUntil([&] { return !securityDialog(); }));
        driver.settle();
    }
};

}  // namespace hometest
