#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

// Object 0 of "VWInfoView" and "VWInfoViewR": the container of an
// information page's table.
class VWInfoViewInner : public kv::ui::View {
public:
    const std::shared_ptr<kv::ui::TableView>& TableView() const { return tableView_; }
    bool setOutlet(const std::string& name, const kv::ObjectPtr& object) override {
        if (name == "TableView") return assignOutlet(tableView_, object);
        return kv::ui::View::setOutlet(name, object);
    }

private:
    std::shared_ptr<kv::ui::TableView> tableView_;
};
