/*
 * Holds one payment as eight kv::Value fields. The texts and the fixed amount read back as
 * optionals. The two parameter lists come out as typed DOList wrappers over the stored list
 * values. The list setters take vectors of shared pointers and replace the whole list through
 * listOf.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/DOList.h"
#include "j2c/DataObjects/DOBoxes.h"
#include "j2c/DataObjects/DOInputParameters.h"
#include "j2c/DataObjects/DOOutputParameters.h"

// One payment the customer can make. Its parameters lie in place inside its
// frame.
class DOPaymentDetail : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getId() const { return textOf(id_); }
    std::optional<std::string> getTitle() const { return textOf(title_); }
    std::optional<std::string> getForeignTitle() const { return textOf(foreignTitle_); }
    std::optional<std::string> getDescription() const { return textOf(description_); }
    std::optional<std::string> getForeignDescription() const { return textOf(foreignDescription_); }
    // fixAmount is Boxed in the table, hence the optional double.
    std::optional<double> getFixAmount() const { return realOf(fixAmount_); }
    // Each call wraps the stored value afresh in a DOList of the element type named in the table.
    DOList<DOInputParameters> getInputParameters() const { return DOList<DOInputParameters>(inputParameters_); }
    DOList<DOOutputParameters> getOutputParameters() const { return DOList<DOOutputParameters>(outputParameters_); }

    void setId(kv::Value v) { id_ = std::move(v); }
    void setTitle(kv::Value v) { title_ = std::move(v); }
    void setForeignTitle(kv::Value v) { foreignTitle_ = std::move(v); }
    void setDescription(kv::Value v) { description_ = std::move(v); }
    void setForeignDescription(kv::Value v) { foreignDescription_ = std::move(v); }
    void setFixAmount(std::optional<double> v) { fixAmount_ = boxReal(v); }
    // Replaces the whole input list; the earlier list value is overwritten, not merged.
    void setInputParameters(const std::vector<std::shared_ptr<DOInputParameters>>& v) { inputParameters_ = listOf(v); }
    void setOutputParameters(const std::vector<std::shared_ptr<DOOutputParameters>>& v) {
        outputParameters_ = listOf(v);
    }

private:
    kv::Value id_;
    kv::Value title_;
    kv::Value foreignTitle_;
    kv::Value description_;
    kv::Value foreignDescription_;
    kv::Value fixAmount_;
    kv::Value inputParameters_;
    kv::Value outputParameters_;
};
