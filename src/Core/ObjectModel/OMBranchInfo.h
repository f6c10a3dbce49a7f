#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMEntity.h"

class DOBranch;

// One branch of the bank (table "branchinfos"). Server answers are matched to
// stored branches by Code, the decimal text of the branch's number.
class OMBranchInfo : public OMEntity {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    static std::shared_ptr<OMBranchInfo> initWithDataObject(const DOBranch& object);
    // The decimal text by which an answer element is matched ("0" without a code).
    static std::string codeOf(const DOBranch& object);

    const std::string& Name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& Code() const { return code_; }
    void setCode(const std::string& code) { code_ = code; }
    const std::string& Address() const { return address_; }
    void setAddress(const std::string& address) { address_ = address; }
    const std::string& TelNumber() const { return telNumber_; }
    void setTelNumber(const std::string& number) { telNumber_ = number; }
    const std::string& FaxNumber() const { return faxNumber_; }
    void setFaxNumber(const std::string& number) { faxNumber_ = number; }

    std::string toString() const override { return code_; }

private:
    std::string name_;
    std::string code_;
    std::string address_;
    std::string telNumber_;
    std::string faxNumber_;
};

using OMBranchInfoPtr = std::shared_ptr<OMBranchInfo>;
