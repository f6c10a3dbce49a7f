#pragma once

#include "src/View/VWInfoView.h"
#include "src/View/VWPageOf.h"

class VWItemViewController;

// The one page of the item screen: an information page that takes its
// screen's title, entity, row file and provider at each appearance.
class VWItemViewPage : public VWInfoViewOf<VWItemViewController> {
public:
    void onViewWillAppear(bool animated) override;
};
