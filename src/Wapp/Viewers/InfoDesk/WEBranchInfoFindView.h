#pragma once

#include "platform/ui/Button.h"
#include "src/View/Gadgets/GTCheckBox.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWPageOf.h"

class WEBranchInfoFindViewController;

// The branch finder's form: a keyword and "search on this phone only".
class WEBranchInfoFindView : public VWFormViewOf<WEBranchInfoFindViewController> {
public:
    std::shared_ptr<GTTextField> txtKeyword;
    std::shared_ptr<GTCheckBox> cbxDomain;

    std::shared_ptr<kv::ui::Button> btnSearch;

    void ctor() override;
    void btnSearch_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;
};
