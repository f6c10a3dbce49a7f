/*
 * Maps a bank branch to the "branchinfos" table and builds unstored branches from DOBranch answer
 * elements. codeOf gives the text key that the repository uses to match answers with stored rows,
 * so initWithDataObject and the repository's lookups must use the same form.
 */
#include "src/Core/ObjectModel/OMBranchInfo.h"

#include "j2c/DataObjects/DOBranch.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMBranchInfoRepository.h"

const OMEntityTable& OMBranchInfo::Table() {
    using B = OMBranchInfo;
    static const OMEntityTable table(DTTables::BranchInfos,
                                     {
                                         OMColumns::id(),
                                         OMColumns::text<&B::Name, &B::setName>("name", "Name"),
                                         OMColumns::text<&B::Code, &B::setCode>("code", "Code"),
                                         OMColumns::text<&B::Address, &B::setAddress>("address", "Address"),
                                         OMColumns::text<&B::TelNumber, &B::setTelNumber>("telnumber", "TelNumber"),
                                         OMColumns::text<&B::FaxNumber, &B::setFaxNumber>("faxnumber", "FaxNumber"),
                                     },
                                     [] { return OMBranchInfoRepository::Current(); });
    return table;
}

// A missing code becomes "0", so every element without a code matches the same stored branch; a
// code of 1234 gives "1234".
std::string OMBranchInfo::codeOf(const DOBranch& object) { return std::to_string(object.getCode().value_or(0)); }

// The branch comes back unstored; each missing text field becomes empty, and the repository
// decides whether to add it.
std::shared_ptr<OMBranchInfo> OMBranchInfo::initWithDataObject(const DOBranch& object) {
    auto branch = std::make_shared<OMBranchInfo>();
    branch->name_ = object.getName().value_or("");
    branch->code_ = codeOf(object);
    branch->address_ = object.getAddress().value_or("");
    branch->telNumber_ = object.getPhoneNumber().value_or("");
    branch->faxNumber_ = object.getFaxNumber().value_or("");
    return branch;
}
