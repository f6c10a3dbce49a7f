#pragma once

#include <memory>
#include <string>

#include "platform/ui/WebView.h"
#include "src/View/VWPageOf.h"

class DGHelperViewController;

// The form help screen's page: one help page in a web view.
class DGHelperViewPage : public VWFormViewOf<DGHelperViewController> {
public:
    std::shared_ptr<kv::ui::WebView> WebView;

    using VWFormView::ctor;
    // Loads the named help page; a page that does not exist shows empty.
    void ctor(const std::string& pageName);

    const kv::ui::Connections& connections() const override;
};
