#pragma once

#include <memory>

#include "src/View/Gadgets/GTButton.h"
#include "src/View/VWFormView.h"

// The information desk's five buttons.
class WEInfoDeskViewPage : public VWFormView {
public:
    std::shared_ptr<GTButton> btnCurrencyRate;
    std::shared_ptr<GTButton> btnInterestPlan;
    std::shared_ptr<GTButton> btnLoanPlan;
    std::shared_ptr<GTButton> btnBranchInfo;
    std::shared_ptr<GTButton> btnIban;

    // Texts, icons and the one click closure.
    void ctor() override;
    const kv::ui::Connections& connections() const override;

private:
    void openFor(const std::shared_ptr<GTButton>& clicked);
};
