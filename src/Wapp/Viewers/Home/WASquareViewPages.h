#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEMenuPage.h"

class WASquareViewController;

// A page of the home screen whose header text comes from a key, read again
// each time home comes into view.
template <class Base>
class WASquarePage : public Base {
public:
    void onViewWillAppear(bool animated) override {
        Base::onViewWillAppear(animated);
        this->setViewName(CELocalizedText::textForKey(viewNameKey()));
    }

protected:
    virtual const char* viewNameKey() const = 0;
};

// The welcome page: its content is the layout's.
class WASquareViewPageA : public WASquarePage<VWFormViewOf<WASquareViewController>> {
public:
    std::shared_ptr<kv::ui::Label> lblWelcome;
    void onViewDidLoad() override;
    const kv::ui::Connections& connections() const override;

protected:
    const char* viewNameKey() const override { return "HT.Square.A"; }
};

// The main menu: transfers, the information desk, transactions, settings.
class WASquareViewPageE : public WASquarePage<WEMenuPageOf<WASquareViewPageE, WASquareViewController>> {
public:
    static const std::vector<Entry>& Entries();

protected:
    const char* viewNameKey() const override { return "HT.Square.E"; }
};

// The payments menu: bills and payments need a card, shopping does not.
class WASquareViewPageF : public WASquarePage<WEMenuPageOf<WASquareViewPageF, WASquareViewController>> {
public:
    static const std::vector<Entry>& Entries();

protected:
    const char* viewNameKey() const override { return "HT.Square.F"; }
};
