#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "src/View/Gadgets/GTButton.h"
#include "src/View/VWFormView.h"

// A page of the home screen whose header text comes from a key, read again
// each time home comes into view.
class WASquareMenuPage : public VWFormView {
public:
    void onViewWillAppear(bool animated) override;

protected:
    virtual const char* viewNameKey() const = 0;
    // Gives each button its text, its icon and the page's one click closure.
    struct ButtonSpec {
        std::shared_ptr<GTButton>& button;
        const char* caption;
        const char* icon;
    };
    void setUpButtons(std::initializer_list<ButtonSpec> buttons);
    virtual void clicked(const std::shared_ptr<GTButton>& button) = 0;
    // Pushes a screen on the home screen's navigation stack.
    void push(const std::shared_ptr<kv::ui::ViewController>& screen) const;
};

// The welcome page: its content is the layout's.
class WASquareViewPageA : public WASquareMenuPage {
public:
    std::shared_ptr<kv::ui::Label> lblWelcome;
    void onViewDidLoad() override;
    const kv::ui::Connections& connections() const override;

protected:
    const char* viewNameKey() const override { return "HT.Square.A"; }
    void clicked(const std::shared_ptr<GTButton>&) override {}
};

// The main menu: transfers, the information desk, transactions, settings.
class WASquareViewPageE : public WASquareMenuPage {
public:
    std::shared_ptr<GTButton> btnTransfer;
    std::shared_ptr<GTButton> btnInfoDesk;
    std::shared_ptr<GTButton> btnSettings;
    std::shared_ptr<GTButton> btnTransactions;
    void onViewDidLoad() override;
    const kv::ui::Connections& connections() const override;

protected:
    const char* viewNameKey() const override { return "HT.Square.E"; }
    void clicked(const std::shared_ptr<GTButton>& button) override;
};

// The payments menu: bills and payments need a card, shopping does not.
class WASquareViewPageF : public WASquareMenuPage {
public:
    std::shared_ptr<GTButton> btnBillings;
    std::shared_ptr<GTButton> btnPayments;
    std::shared_ptr<GTButton> btnShopings;
    void onViewDidLoad() override;
    const kv::ui::Connections& connections() const override;

protected:
    const char* viewNameKey() const override { return "HT.Square.F"; }
    void clicked(const std::shared_ptr<GTButton>& button) override;
};
