#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

// Object 0 of "VWInfoView" and "VWInfoViewR": the container of an
// information page's table.
class VWInfoViewInner : public kv::ui::View {
public:
    const std::shared_ptr<kv::ui::TableView>& TableView() const { return tableView_; }
    const kv::ui::Connections& connections() const override;

private:
    std::shared_ptr<kv::ui::TableView> tableView_;
};
