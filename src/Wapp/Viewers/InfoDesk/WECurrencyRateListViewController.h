#pragma once

#include <memory>
#include <vector>

#include "src/Core/ObjectModel/OMCurrencyRate.h"
#include "src/Wapp/Viewers/Shared/WEListScreen.h"

class WECurrencyRateViewPage;

// The buying prices of the preferred currencies; refresh asks the server for
// them, the filter button opens the currency list.
class WECurrencyRateListViewController : public WEListScreen {
public:
    void viewDidLoad() override;
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    static std::vector<OMCurrencyRatePtr> preferredRates();

private:
    void refresh();

    std::shared_ptr<WECurrencyRateViewPage> list_;
};
