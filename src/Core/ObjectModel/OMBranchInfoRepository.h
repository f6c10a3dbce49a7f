#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMBranchInfo.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMRepository.h"

// The branch directory (table "branchinfos"). Its server work: "update" (the
// whole branch list; branches with a code not stored yet are added, known
// ones are left as they are) and "search" with "Keyword" (the server's
// search; every branch found is listed, unknown ones are stored on the way).
// Other verbs raise "ArgumentException" / "Unknown Verb".
class OMBranchInfoRepository
    : public OMChangable<OMBranchInfoRepository, OMRepositoryOf<OMBranchInfoRepository, OMBranchInfo>> {
public:
    static const OMVerbTable<OMBranchInfoRepository>& Verbs();

    // The first branch whose Name, or failing that whose Code, equals the text.
    OMBranchInfoPtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMBranchInfo>(entityBySign(text, "Name", "Code", false));
    }
    OMBranchInfoPtr lastItem() const {
        return items_.empty() ? nullptr : std::static_pointer_cast<OMBranchInfo>(items_.back());
    }

    // The stored branches, in list order, with the keyword anywhere in their
    // name, code, address, telephone or fax number, compared in lower case.
    std::vector<OMBranchInfoPtr> findForKeyword(const std::string& keyword) const;

private:
    void afterExchangeCompletedOnUpdate(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
    void afterExchangeCompletedOnSearch(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event);
    // The stored branch with this code, or the element stored as a new one.
    OMBranchInfoPtr storedOrAdded(const DOBranch& element, DTChangeCompletedEventArgs* newItems);
};

using OMBranchInfoRepositoryPtr = std::shared_ptr<OMBranchInfoRepository>;
