#pragma once

#include <memory>
#include <string>

#include "src/Core/Data/DTAsStringPresentable.h"
#include "src/Core/ObjectModel/OMEntity.h"

// One currency of the seed list (table "currencys"). The customer's choice of
// preferred currencies is its only write.
class OMCurrency : public OMEntity, public DTAsStringPresentable {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // English name.
    const std::string& Name() const { return name_; }
    void setName(const std::string& name);
    const std::string& Code() const { return code_; }
    void setCode(const std::string& code);
    // Persian name.
    const std::string& Description() const { return description_; }
    void setDescription(const std::string& description) { description_ = description; }
    bool IsPreferred() const { return preferred_; }
    void setPreferred(bool preferred) { preferred_ = preferred; }
    // In memory only: YES after every load; a rate answer clears it for a
    // preferred currency it lacks.
    bool IsSupported() const { return supported_; }
    void setSupported(bool supported) { supported_ = supported; }

    std::string toString() const override { return code_; }
    // The Persian name when the interface is Persian, else the English one.
    std::string asString() const override;
    // With a dictionary: the Persian name when "Locale" is "Persian", else the code.
    std::string asStringWithArgs(const kv::Value& args) const override;

private:
    std::string name_;
    std::string code_;
    std::string description_;
    bool preferred_ = false;
    bool supported_ = true;
};

using OMCurrencyPtr = std::shared_ptr<OMCurrency>;
