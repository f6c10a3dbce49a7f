#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/View.h"
#include "src/View/VWMirroredHeader.h"

// A section header of the transfer and payment histories: the type's name,
// and a button that flips the open/closed icon (its tag holds the flag).
// Drawn left to right; it reads from the right in a right-to-left window.
class WETransactionsGrouper : public VWMirroredHeader {
public:
    std::shared_ptr<kv::ui::Label> TypeName;
    std::shared_ptr<kv::ui::Button> btnButton;
    std::shared_ptr<kv::ui::ImageView> imgIcon;

    // Loads object 0 of the layout (its button wired by the layout's action line).
    template <class Grouper>
    static std::shared_ptr<Grouper> loadFrom(const std::string& layoutName);

    void btnButton_Clicked(const kv::ObjectPtr& sender);

    const kv::ui::Connections& connections() const override;

private:
    // The layout's objects; the reason logged when object 0 is no header.
    static kv::ui::LayoutResult loadLayout(const std::string& layoutName);
};

template <class Grouper>
std::shared_ptr<Grouper> WETransactionsGrouper::loadFrom(const std::string& layoutName) {
    return loadLayout(layoutName).template objectAt<Grouper>(0);
}
