#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMEntity.h"
#include "src/View/VWInfoViewValueProvider.h"
#include "src/View/VWItemViewPage.h"
#include "src/View/VWPanoViewController.h"

// A ready-made one-page screen that shows an entity through a row file (or
// ready rows) under a title; any header button closes it.
class VWItemViewController : public VWPanoViewController {
public:
    static std::shared_ptr<VWItemViewController> initWithCornAndFileAndViewName(const OMEntityPtr& corn,
                                                                                const std::string& file,
                                                                                const std::string& viewName);
    static std::shared_ptr<VWItemViewController> initWithCornAndFileAndViewNameAndValueProvider(
        const OMEntityPtr& corn, const std::string& file, const std::string& viewName,
        const std::shared_ptr<VWInfoViewValueProvider>& provider);
    // Ready rows, in the shape of a row file; no entity, file or provider.
    static std::shared_ptr<VWItemViewController> initWithDataSource(const kv::Value& rows, const std::string& viewName);

    const std::shared_ptr<VWItemViewPage>& ViewPage() const { return viewPage_; }
    const OMEntityPtr& Corn() const { return corn_; }
    const std::string& File() const { return file_; }
    const std::string& ViewName() const { return viewName_; }
    const std::shared_ptr<VWInfoViewValueProvider>& ValueProvider() const { return valueProvider_; }
    bool IsRawDataSource() const { return isRawDataSource_; }
    const kv::Value& DataSource() const { return dataSource_; }

    void viewDidLoad() override;
    // Whatever the button, the screen pops itself.
    void onHeaderItemClicked(unsigned tag) override;

private:
    std::shared_ptr<VWItemViewPage> viewPage_;
    OMEntityPtr corn_;
    std::string file_;
    std::string viewName_;
    // Held here for the screen's life (a provider made for this screen alone
    // has no other owner); its page holds it weakly.
    std::shared_ptr<VWInfoViewValueProvider> valueProvider_;
    bool isRawDataSource_ = false;
    kv::Value dataSource_;
};
