#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/View/VWBaseView.h"
#include "src/View/VWInfoViewItem.h"
#include "src/View/VWInfoViewValueProvider.h"
#include "src/View/VWPageClass.h"

// A page that shows the details of an entity (Corn) as a table described by
// a row file (File): section headers, title-and-value rows, wide value rows
// and fixed texts. Values are read from the entity by key path each time a
// row is drawn, or computed by the ValueProvider for rows that ask for one.
//
// Pages are made by class name (a page class registered with the table
// data-source and delegate roles), on the content of "VWInfoView" or its
// tall variant "VWInfoViewR".
class VWInfoView : public VWBaseView, public kv::ui::TableViewDataSource, public kv::ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 36;
    static constexpr double kWideRowHeight = 72;

    // "VWInfoViewR" on a tall retina screen, "VWInfoView" otherwise.
    static std::string getNibName();
    // A page of the named class, as the kind its caller knows it to be; none
    // when the class is not such a page.
    template <class Page = VWInfoView>
    static std::shared_ptr<Page> newInstanceFromClassName(const std::string& className) {
        auto page = VWPageOfClass<Page>(className, kPageRoles);
        if (page) setUp(page);
        return page;
    }
    template <class Page = VWInfoView>
    static std::shared_ptr<Page> newInstanceFromClassNameAndCornAndFileAndValueProvider(
        const std::string& className, const OMEntityPtr& corn, const std::string& file,
        const std::shared_ptr<VWInfoViewValueProvider>& provider) {
        auto page = newInstanceFromClassName<Page>(className);
        if (page) setCornAndFile(*page, corn, file, provider);
        return page;
    }
    template <class Page = VWInfoView>
    static std::shared_ptr<Page> newInstanceFromClassNameAndCornAndFile(const std::string& className,
                                                                        const OMEntityPtr& corn,
                                                                        const std::string& file) {
        return newInstanceFromClassNameAndCornAndFileAndValueProvider<Page>(className, corn, file, nullptr);
    }
    template <class Page = VWInfoView>
    static std::shared_ptr<Page> newInstanceFromClassNameAndDataSource(const std::string& className,
                                                                       const kv::Value& rows) {
        auto page = newInstanceFromClassName<Page>(className);
        if (page) page->setDataSource(rows);
        return page;
    }

    const std::shared_ptr<kv::ui::TableView>& TableView() const { return tableView_; }
    // None, or an array of sections of row dictionaries.
    const kv::Value& DataSource() const { return dataSource_; }
    void setDataSource(const kv::Value& rows) {
        dataSource_ = rows;
        sectionItems_.clear();
    }
    const OMEntityPtr& Corn() const { return corn_; }
    void setCorn(const OMEntityPtr& corn) { corn_ = corn; }
    const std::string& File() const { return file_; }
    void setFile(const std::string& file) { file_ = file; }
    // Held weakly: the provider is as a rule the screen that owns the page.
    std::shared_ptr<VWInfoViewValueProvider> ValueProvider() const { return valueProvider_.lock(); }
    void setValueProvider(const std::shared_ptr<VWInfoViewValueProvider>& provider) { valueProvider_ = provider; }

    // Reloads every row, each asked anew whether it shows.
    void populate();

    void onViewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(kv::ui::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

    // The text of a row's value by the value rule (provider, else the
    // entity's value at the key path), before digits are converted.
    std::string valueTextOf(const VWInfoViewItem& item) const;
    // The row shown at the index path (an empty row past the end).
    VWInfoViewItemPtr itemAt(const kv::ui::IndexPath& indexPath) const;

private:
    static constexpr unsigned kPageRoles = kv::ui::ClassRoleTableDataSource | kv::ui::ClassRoleTableDelegate;
    // Puts the content of "VWInfoView" (or its tall variant) in the new page.
    static void setUp(const std::shared_ptr<VWInfoView>& page);
    static void setCornAndFile(VWInfoView& page, const OMEntityPtr& corn, const std::string& file,
                               const std::shared_ptr<VWInfoViewValueProvider>& provider);

    const std::vector<VWInfoViewItemPtr>& itemsOf(int section) const;
    const kv::Value* sectionAt(int section) const;
    std::shared_ptr<kv::ui::TableViewCell> cellFor(kv::ui::TableView& tableView, bool wide);

    std::shared_ptr<kv::ui::TableView> tableView_;
    kv::Value dataSource_;
    // The items of each section, read from the data source when first asked
    // for (a row's height and its cell both ask), without the rows marked
    // "HiddenWhenEmpty" whose value is empty then; forgotten with the data
    // source and on each reload.
    mutable std::map<int, std::vector<VWInfoViewItemPtr>> sectionItems_;
    OMEntityPtr corn_;
    std::string file_;
    std::weak_ptr<VWInfoViewValueProvider> valueProvider_;
};
