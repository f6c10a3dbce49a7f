/*
 * Keeps the branch directory in step with the server through two verbs, "update" and "search", and
 * searches the stored list locally. Both answer handlers go through storedOrAdded, which matches
 * elements to stored rows by codeOf. A known branch is never overwritten, and an unknown one is
 * added. The two handlers differ only in which branches they report in the change event.
 */
#include "src/Core/ObjectModel/OMBranchInfoRepository.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "j2c/DataObjects/DOBranches.h"
#include "platform/foundation/Log.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMVerbs.h"

namespace {

// Lowers case through ICU's root locale, so the result does not depend on the device's language;
// the text goes from UTF-8 into ICU and back.
std::string lowered(const std::string& text) {
    std::string out;
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

}  // namespace

const OMVerbTable<OMBranchInfoRepository>& OMBranchInfoRepository::Verbs() {
    using R = OMBranchInfoRepository;
    static const OMVerbTable<R> verbs{
        {
            {OMVerbs::Update, DTChangeTypeAdded,
             [](R&, const kv::Dictionary&) { return EXRequestFactory::buildBranchListRequest(); },
             [](R& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 r.afterExchangeCompletedOnUpdate(a, e);
             }},
            {OMVerbs::Search, DTChangeTypeChanged,
             [](R&, const kv::Dictionary& args) {
                 // A missing "Keyword" is sent as empty text.
                 const auto keyword = args.find("Keyword");
                 return EXRequestFactory::buildBranchInfoRequestForKeyword(
                     keyword == args.end() ? std::string() : keyword->second.asText());
             },
             [](R& r, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
                 r.afterExchangeCompletedOnSearch(a, e);
             }},
        },
        "",
        /*EventsCarryVerb=*/false,
    };
    return verbs;
}

OMBranchInfoPtr OMBranchInfoRepository::storedOrAdded(const DOBranch& element, DTChangeCompletedEventArgs* newItems) {
    const std::string code = OMBranchInfo::codeOf(element);
    // A branch already stored under this code is returned as it is; the answer's name, address and
    // numbers are not copied over it.
    if (auto known = std::static_pointer_cast<OMBranchInfo>(entityWithKey("Code", code))) return known;
    auto branch = std::static_pointer_cast<OMBranchInfo>(addFromAnswer(OMBranchInfo::initWithDataObject(element)));
    // Only new branches are reported, and only when the caller passes an event.
    if (newItems) newItems->addChangedItem(branch);
    return branch;
}

void OMBranchInfoRepository::afterExchangeCompletedOnUpdate(const EXExchangeTaskAvecSuccess& answer,
                                                            DTChangeCompletedEventArgs& event) {
    for (const auto& element : OMAnswer::dataObject<DOBranches>(answer).getBranches().toVector()) {
        // A null element raises AnswerLacksElement and ends the handling partway; branches added
        // before it stay stored.
        if (!element) OMAnswer::lacks("branch");
        kv::logDebug("dto = " + OMBranchInfo::codeOf(*element));
        // A known branch keeps its stored fields: "update" only adds.
        storedOrAdded(*element, &event);
    }
}

void OMBranchInfoRepository::afterExchangeCompletedOnSearch(const EXExchangeTaskAvecSuccess& answer,
                                                            DTChangeCompletedEventArgs& event) {
    for (const auto& element : OMAnswer::dataObject<DOBranches>(answer).getBranches().toVector()) {
        if (!element) OMAnswer::lacks("branch");
        // Search passes no event to storedOrAdded and reports each branch here, so a branch that
        // is both new and found is listed once.
        event.addChangedItem(storedOrAdded(*element, nullptr));
    }
}

std::vector<OMBranchInfoPtr> OMBranchInfoRepository::findForKeyword(const std::string& keyword) const {
    static const char* const fields[] = {"Name", "Code", "Address", "TelNumber", "FaxNumber"};
    // An empty keyword is found at position 0 of every text, so it lists every stored branch.
    const std::string wanted = lowered(keyword);
    std::vector<OMBranchInfoPtr> out;
    for (const auto& branch : items()) {
        for (const char* field : fields) {
            // Each field is read through valueForKey as text and lowered the same way as the
            // keyword; for example "Main" matches an address containing "MAIN ST".
            if (lowered(branch->valueForKey(field).asText()).find(wanted) != std::string::npos) {
                out.push_back(branch);
                // The loop stops at the first matching field, so a branch that matches several
                // fields is listed once.
                break;
            }
        }
    }
    return out;
}
