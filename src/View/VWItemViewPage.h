#pragma once

#include "src/View/VWInfoView.h"

// The one page of the item screen: an information page that takes its
// screen's title, entity, row file and provider at each appearance.
class VWItemViewPage : public VWInfoView {
public:
    void onViewWillAppear(bool animated) override;
};
