/*
 * Converts a touch's window-coordinate location into a given view's coordinates.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace kv::ui {

Point Touch::locationInView(const View* view) const {
    return view ? view->convertPointFromView(location, nullptr) : location;
}

}  // namespace kv::ui
