#pragma once

#include <string>

#include "src/Core/ObjectModel/OMEntity.h"

// What every node of the payment catalogue carries (groups, profiles,
// elements): the server's id of it and its English and Persian names.
class OMPaymentNode : public OMEntity {
public:
    const std::string& ServerSideId() const { return serverSideId_; }
    void setServerSideId(const std::string& id) { serverSideId_ = id; }
    const std::string& EnglishName() const { return englishName_; }
    void setEnglishName(const std::string& name) { englishName_ = name; }
    const std::string& PersianName() const { return persianName_; }
    void setPersianName(const std::string& name) { persianName_ = name; }

    std::string toString() const override { return serverSideId_; }

private:
    std::string serverSideId_;
    std::string englishName_;
    std::string persianName_;
};

using OMPaymentNodePtr = std::shared_ptr<OMPaymentNode>;
