#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/View.h"

namespace kv::ui {

// Wheels (components) of rows, each with one selected row. The rows around
// each wheel's selection are shown as subviews (the delegate's row views),
// the selected one on the middle line.
//
// selectRow from code tells the delegate nothing; a turn of a wheel by the
// user (spin, or a drag or tap on the wheel) ends with did-select.
class PickerView : public View {
public:
    static constexpr double kHeight = 216;
    static constexpr double kDefaultRowHeight = 44;
    // Rows shown above and below the selected one.
    static constexpr int kRowsAround = 2;

    PickerView();
    explicit PickerView(const Rect& frame);
    PaintKind paintKind() const override { return PaintKind::PickerView; }

    // Both held weakly.
    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<PickerViewDataSource>& dataSource);
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<PickerViewDelegate>& delegate);

    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows) { setShown(showsSelectionIndicator_, shows); }

    int numberOfComponents();
    int numberOfRowsInComponent(int component);
    // Asks the data source again; selections are kept within the new rows.
    void reloadAllComponents();
    void reloadComponent(int component);

    // The row is held within the wheel's rows; an unknown wheel is ignored.
    // Tells the delegate nothing.
    void selectRow(int row, int component, bool animated);
    // -1 for an unknown or empty wheel.
    int selectedRowInComponent(int component);
    // The view shown for a row, when it is near enough to the selection to show; else none.
    std::shared_ptr<View> viewForRow(int row, int component);
    Size rowSizeForComponent(int component);

    // The user turns a wheel to a row (held within its rows); did-select follows.
    void spin(int component, int row);
    // The desktop's wheel or touchpad turned by `notches` over `location`
    // (the picker's coordinates; positive: towards later rows): the wheel
    // under it turns a row a notch, as a spin does. A touchpad's fractions
    // add up to whole rows. Answers false, turning nothing, where no wheel
    // lies under the point or there are no notches.
    bool turnByWheel(const Point& location, double notches);

    void layoutSubviews() override;
    // Vertical drag on a wheel: turns it by the rows dragged over. A tap
    // above or below the middle line: turns it to the tapped row.
    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

    // Adds "showsSelectionIndicator"; the outlets "dataSource" and "delegate".
    const LayoutProperties& layoutProperties() const override;
    const Connections& connections() const override;

private:
    struct Wheel {
        int rows = 0;
        int selected = -1;
        // Row views in view, by row.
        std::map<int, std::shared_ptr<View>> shown;
    };

    void loadIfNeeded();
    void loadWheel(int component);
    void showRows(int component);
    std::shared_ptr<View> makeRowView(int row, int component, const std::shared_ptr<View>& reusing);
    double componentX(int component);
    int componentAt(double x);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    bool needsLoad_ = true;
    std::vector<Wheel> wheels_;
    bool touching_ = false;
    Point touchStart_;
    // What the wheel turned of a row not yet turned, and on which wheel.
    int wheelComponent_ = -1;
    double wheelNotches_ = 0;
};

}  // namespace kv::ui
