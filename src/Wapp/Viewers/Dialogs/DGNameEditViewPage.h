#pragma once

#include <memory>
#include <string>

#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWFormView.h"

// The rename dialog's page: one name field.
class DGNameEditViewPage : public VWFormView {
public:
    std::shared_ptr<GTTextField> txtName;

    bool setOutlet(const std::string& name, const kv::ObjectPtr& object) override {
        if (name == "txtName") return assignOutlet(txtName, object);
        return VWFormView::setOutlet(name, object);
    }
};
