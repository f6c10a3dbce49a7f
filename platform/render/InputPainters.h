#pragma once

#include "platform/render/Drawing.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"

namespace kv::render {

// Painters of the input controls, lists and pages. Those named "paint" draw
// the view's own content under its subviews; those named "overlay" draw over
// its subviews.
void paintTextField(PaintContext& pc, const ui::TextField& field);
void paintSegmentedControl(PaintContext& pc, const ui::SegmentedControl& control);
void paintPageControl(PaintContext& pc, const ui::PageControl& control);
void paintWebView(PaintContext& pc, const ui::WebView& view);
void paintTableViewCell(PaintContext& pc, const ui::TableViewCell& cell);
void overlayTableViewCell(PaintContext& pc, const ui::TableViewCell& cell);
void paintPickerView(PaintContext& pc, const ui::PickerView& picker);
void overlayPickerView(PaintContext& pc, const ui::PickerView& picker);
void overlayScrollView(PaintContext& pc, const ui::ScrollView& scroller);
// The on-screen keyboard over the bottom of the window, in window coordinates.
void paintKeyboard(PaintContext& pc, const ui::Keyboard& keyboard);

}  // namespace kv::render
