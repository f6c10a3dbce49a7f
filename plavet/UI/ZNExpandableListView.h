#pragma once

#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "plavet/UI/ZNView.h"

// The in-house library's grouped list: a plain holder of its views (the
// container, the table, the status label, the back button and the
// indicator). The list pages of the framework are VWExpandableListView.
class ZNExpandableListView : public ZNView {
public:
    using ZNView::ZNView;

    const std::shared_ptr<kv::ui::View>& Container() const { return container_; }
    void setContainer(const std::shared_ptr<kv::ui::View>& view) { container_ = view; }
    const std::shared_ptr<kv::ui::TableView>& ViewTable() const { return viewTable_; }
    void setViewTable(const std::shared_ptr<kv::ui::TableView>& table) { viewTable_ = table; }
    const std::shared_ptr<kv::ui::Label>& InfoLabel() const { return infoLabel_; }
    void setInfoLabel(const std::shared_ptr<kv::ui::Label>& label) { infoLabel_ = label; }
    const std::shared_ptr<kv::ui::Button>& BackClick() const { return backClick_; }
    void setBackClick(const std::shared_ptr<kv::ui::Button>& button) { backClick_ = button; }
    const std::shared_ptr<kv::ui::ActivityIndicatorView>& Indicator() const { return indicator_; }
    void setIndicator(const std::shared_ptr<kv::ui::ActivityIndicatorView>& indicator) { indicator_ = indicator; }

private:
    std::shared_ptr<kv::ui::View> container_;
    std::shared_ptr<kv::ui::TableView> viewTable_;
    std::shared_ptr<kv::ui::Label> infoLabel_;
    std::shared_ptr<kv::ui::Button> backClick_;
    std::shared_ptr<kv::ui::ActivityIndicatorView> indicator_;
};
