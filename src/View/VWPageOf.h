#pragma once

#include <memory>

#include "src/View/VWExpandableListView.h"
#include "src/View/VWFormView.h"
#include "src/View/VWFormViewController.h"
#include "src/View/VWInfoView.h"
#include "src/View/VWListView.h"

// Pages that know their screen's concrete type, and screens that know their
// page's: `screen()` and `page()` answer the typed object (none while it is
// not connected), so no page or screen casts to reach the other. Base is the
// page or screen class the typed one builds on:
//
//     class WEChangePinViewPage : public VWFormViewOf<WEChangePinViewController, WECredentialViewPage> { ... };
//     class WEIbanViewController : public VWFormViewControllerOf<WEIbanView, WEFormScreen> { ... };
template <class Screen, class Base = VWFormView>
class VWFormViewOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Screen> screen() const { return std::dynamic_pointer_cast<Screen>(this->MyViewController()); }
};

template <class Screen, class Base = VWListView>
class VWListViewOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Screen> screen() const { return std::dynamic_pointer_cast<Screen>(this->MyViewController()); }
};

// The information and grouped-list pages of a paged screen.
template <class Screen, class Base = VWInfoView>
class VWInfoViewOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Screen> screen() const { return std::dynamic_pointer_cast<Screen>(this->ViewController()); }
};

// An information page over one kind of entity: Corn() answers the entity the
// page was given as that kind (none when it was given another). The page
// holds its entity itself, so a server answer that arrives after its screen
// has gone still finds it.
//
//     class WEItemLoanViewPageA : public VWInfoViewCornOf<OMLoan>, ... { ... };
template <class Entity, class Base = VWInfoView>
class VWInfoViewCornOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Entity> Corn() const { return std::dynamic_pointer_cast<Entity>(Base::Corn()); }
};

template <class Screen, class Base = VWExpandableListView>
class VWExpandableListViewOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Screen> screen() const { return std::dynamic_pointer_cast<Screen>(this->ViewController()); }
};

template <class Page, class Base = VWFormViewController>
class VWFormViewControllerOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Page> page() const { return std::dynamic_pointer_cast<Page>(this->ViewPage()); }
};
