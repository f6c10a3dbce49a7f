#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"

namespace kv::ui {

class Image;
using ImagePtr = std::shared_ptr<Image>;

// A PNG picture from the bundle, known by its file and size; the renderer
// paints it. An image can be made stretchable: its cap insets keep their
// size and the middle stretches (a cap of 0 on both sides of an axis lets
// the whole axis stretch).
class Image : public Object {
public:
    // The bundle image of that name ("ico-back.png", or "ico-back" meaning
    // PNG). On a scale-2 screen a "name@2x.png" beside it is preferred. None,
    // with a warning in the log, when there is no such image or it is not a PNG.
    static ImagePtr named(const std::string& name);
    static ImagePtr withContentsOfFile(const std::string& path, double scale = 1);
    // Forgets the images loaded by name (tests change the bundle or the screen).
    static void clearCache();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // In points.
    Size size() const { return size_; }
    double scale() const { return scale_; }

    EdgeInsets capInsets() const { return capInsets_; }
    bool isStretchable() const { return stretchable_; }
    int leftCapWidth() const { return static_cast<int>(capInsets_.left); }
    int topCapHeight() const { return static_cast<int>(capInsets_.top); }

    // A stretchable copy with the given caps.
    ImagePtr resizableImageWithCapInsets(const EdgeInsets& insets) const;
    // The older form: the left and top caps given, the opposite caps taking
    // what is left but one point, which is the part that stretches; a cap of
    // 0 makes that axis stretch whole.
    ImagePtr stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const;

    std::string toString() const override;

private:
    std::string name_;
    std::string path_;
    Size size_;
    double scale_ = 1;
    EdgeInsets capInsets_;
    bool stretchable_ = false;
};

}  // namespace kv::ui
