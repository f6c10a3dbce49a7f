#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

// The help screen every help button opens: one help page in a web view, with
// a back button. Presented modally.
class WAHelperViewController : public kv::ui::ViewController {
public:
    WAHelperViewController();
    explicit WAHelperViewController(std::string pageName);

    // Opens the page over the screen at the top of the application's stack.
    static std::shared_ptr<WAHelperViewController> popup(const std::string& pageName);

    const std::string& PageName() const { return pageName_; }
    const std::shared_ptr<kv::ui::WebView>& WebView() const { return webView_; }
    const std::shared_ptr<kv::ui::Label>& ViewName() const { return viewName_; }

    void viewDidLoad() override;
    void btnBack_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

private:
    std::string pageName_;
    std::shared_ptr<kv::ui::WebView> webView_;
    std::shared_ptr<kv::ui::Label> viewName_;
};
