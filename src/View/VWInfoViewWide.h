#pragma once

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/View/VWMirroredCell.h"

// The wide cell of an information view (object 2 of "VWInfoView"): one
// value over the whole row, for long texts (an IBAN, an address). A reused
// one comes back with an empty value.
class VWInfoViewWide : public VWMirroredCell {
public:
    const std::shared_ptr<kv::ui::Label>& lblValue() const { return lblValue_; }

    void prepareForReuse() override;
    const kv::ui::Connections& connections() const override;

private:
    std::shared_ptr<kv::ui::Label> lblValue_;
};
