#pragma once

#include <memory>
#include <string>

#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class DGNameEditViewController;

// The rename dialog's page: one name field.
class DGNameEditViewPage : public VWFormViewOf<DGNameEditViewController> {
public:
    std::shared_ptr<GTTextField> txtName;

    const kv::ui::Connections& connections() const override;
};
