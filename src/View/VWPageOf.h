#pragma once

#include <memory>

#include "src/View/VWExpandableListView.h"
#include "src/View/VWFormView.h"
#include "src/View/VWFormViewController.h"
#include "src/View/VWInfoView.h"
#include "src/View/VWListView.h"

// Pages that know their screen's concrete type, and screens that know their
// page's: `screen()` and `page()` answer the typed object (none while it is
// not connected, or when the screen showing the page is of another type), so
// no page or screen casts to reach the other. It is the one way a page
// reaches its screen. Base is the page or screen class the typed one builds
// on:
//
//     class WEChangePinViewPage : public VWFormViewOf<WEChangePinViewController, WECredentialViewPage> { ... };
//     class WEIbanViewController : public VWFormViewControllerOf<WEIbanView, WEFormScreen> { ... };
//
// A page shown by a screen that several kinds of page share (the item
// screen, the transaction histories) takes that shared screen as its type.
template <class Screen, class Base>
class VWPageOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Screen> screen() const { return std::dynamic_pointer_cast<Screen>(VWBaseView::shownBy()); }
};

// The form pages, the flat list pages, the information and grouped-list
// pages of a paged screen.
template <class Screen, class Base = VWFormView>
using VWFormViewOf = VWPageOf<Screen, Base>;
template <class Screen, class Base = VWListView>
using VWListViewOf = VWPageOf<Screen, Base>;
template <class Screen, class Base = VWInfoView>
using VWInfoViewOf = VWPageOf<Screen, Base>;
template <class Screen, class Base = VWExpandableListView>
using VWExpandableListViewOf = VWPageOf<Screen, Base>;

// An information page over one kind of entity: Corn() answers the entity the
// page was given as that kind (none when it was given another). The page
// holds its entity itself, so a server answer that arrives after its screen
// has gone still finds it.
//
//     class WEItemLoanViewPageA : public VWInfoViewCornOf<OMLoan, VWInfoViewOf<WEItemLoanViewController>>, ... { ... };
template <class Entity, class Base = VWInfoView>
class VWInfoViewCornOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Entity> Corn() const { return std::dynamic_pointer_cast<Entity>(Base::Corn()); }
};

template <class Page, class Base = VWFormViewController>
class VWFormViewControllerOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Page> page() const { return std::dynamic_pointer_cast<Page>(this->ViewPage()); }
};
