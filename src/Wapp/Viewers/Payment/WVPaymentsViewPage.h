#pragma once

#include <memory>
#include <vector>

#include "platform/ui/LayoutLoader.h"
#include "platform/ui/TableView.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMPaymentProfile.h"
#include "src/Core/ObjectModel/OMPaymentService.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Payment/WVPaymentAdapters.h"

class WVPaymentsViewController;

// The service payments' one page: a table whose adapter is swapped level by
// level (groups, profiles, a profile's form). The layout's objects 1 to 5
// are the rows' cells.
class WVPaymentsViewPage : public VWFormViewOf<WVPaymentsViewController> {
public:
    enum RowKind : int { kTitleRow = 1, kValueRow = 2, kCardRow = 3, kPayRow = 4, kFixedAmountRow = 5 };

    std::shared_ptr<kv::ui::TableView> TableView;
    const std::shared_ptr<WVBaseAdapter>& Adapter() const { return adapter_; }
    // The profile's form while the page shows one; none on a list of
    // services or profiles.
    const std::shared_ptr<WVPaymentElementAdapter>& ElementForm() const { return elementForm_; }

    void ctor() override;
    void populatePaymentServices(const std::vector<OMPaymentServicePtr>& groups, const OMPaymentServicePtr& parent);
    void populatePaymentProfiles(const std::vector<OMPaymentProfilePtr>& profiles, const OMPaymentServicePtr& parent);
    void populatePaymentElements(const std::vector<OMPaymentElementPtr>& elements, const OMPaymentProfilePtr& profile);
    void onSelectPaymentService(const OMPaymentServicePtr& group);
    void onSelectPaymentProfile(const OMPaymentProfilePtr& profile);
    void showRoot();

    // A new cell of that kind from the page's layout.
    template <class Cell>
    std::shared_ptr<Cell> cellOfKind(int kind) const {
        auto loaded = loadCells();
        auto cell = loaded.objectAt<Cell>(static_cast<size_t>(kind));
        if (!cell) logMissingCell(kind, loaded.error);
        return cell;
    }

    const kv::ui::Connections& connections() const override;

private:
    // Fresh cells of every kind, object N being kind N.
    static kv::ui::LayoutResult loadCells();
    static void logMissingCell(int kind, const std::string& error);
    void show(const std::shared_ptr<WVBaseAdapter>& adapter);
    std::shared_ptr<WVBaseAdapter> adapter_;
    std::shared_ptr<WVPaymentElementAdapter> elementForm_;
};
