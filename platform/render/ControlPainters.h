#pragma once

#include "platform/render/Drawing.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace kv::render {

// Painters of the basic controls. Each paints the view's own content in its
// bounds (the background colour is painted before, the subviews after).
void paintLabel(PaintContext& pc, const ui::Label& label);
void paintButton(PaintContext& pc, const ui::Button& button);
void paintImageView(PaintContext& pc, const ui::ImageView& view);
void paintActivityIndicator(PaintContext& pc, const ui::ActivityIndicatorView& view);

// The spinner's step at the present time, so a running spinner turns in the window.
int spinnerStep();

}  // namespace kv::render
