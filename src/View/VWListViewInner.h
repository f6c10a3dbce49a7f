#pragma once

#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class VWListView;

// The content of "VWListView" (object 0 for the ordinary screen, object 1
// for the tall one): the list's table, status label, "Return" button and
// activity indicator, and a weak way back to its page (ViewList), to which
// the button's tap goes.
class VWListViewInner : public kv::ui::View {
public:
    const std::shared_ptr<kv::ui::TableView>& innerTable() const { return innerTable_; }
    const std::shared_ptr<kv::ui::Label>& innerLabel() const { return innerLabel_; }
    const std::shared_ptr<kv::ui::Button>& innerButton() const { return innerButton_; }
    const std::shared_ptr<kv::ui::ActivityIndicatorView>& innerIndicator() const { return innerIndicator_; }
    std::shared_ptr<VWListView> ViewList() const { return viewList_.lock(); }
    void setViewList(const std::shared_ptr<VWListView>& page) { viewList_ = page; }

    // Sends the page's onReturnClicked.
    void btnButton_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

private:
    std::shared_ptr<kv::ui::TableView> innerTable_;
    std::shared_ptr<kv::ui::Label> innerLabel_;
    std::shared_ptr<kv::ui::Button> innerButton_;
    std::shared_ptr<kv::ui::ActivityIndicatorView> innerIndicator_;
    std::weak_ptr<VWListView> viewList_;
};
