/*
 * Defines the payment element's stored columns and builds elements from the catalogue's input
 * parameters. The server's list of input styles is flattened into one comma-joined text. isText
 * reads that text back by splitting it on commas. Value is a memory-only column, so what the
 * customer types is never written to the table.
 */
#include "src/Core/ObjectModel/OMPaymentElement.h"

#include <algorithm>

#include "j2c/DataObjects/DOInputParameters.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMPaymentElementRepository.h"

const OMEntityTable& OMPaymentElement::Table() {
    // The profile is stored as a reference to the payment profiles table. Every other column but
    // Value maps one getter and setter to a table column.
    static const OMEntityTable table(
        DTTables::PaymentElements,
        {
            OMColumns::id(),
            OMColumns::reference<&OMPaymentElement::PaymentProfile, &OMPaymentElement::setPaymentProfile>(
                "paymentprofileid", "PaymentProfile", DTTables::PaymentProfiles),
            OMColumns::text<&OMPaymentElement::ServerSideId, &OMPaymentElement::setServerSideId>("serversideid",
                                                                                                 "ServerSideId"),
            OMColumns::text<&OMPaymentElement::EnglishName, &OMPaymentElement::setEnglishName>("englishname",
                                                                                               "EnglishName"),
            OMColumns::text<&OMPaymentElement::PersianName, &OMPaymentElement::setPersianName>("persianname",
                                                                                               "PersianName"),
            OMColumns::integer<&OMPaymentElement::ValueMaxSize, &OMPaymentElement::setValueMaxSize>("valuemaxsize",
                                                                                                    "ValueMaxSize"),
            OMColumns::integer<&OMPaymentElement::ValueMinSize, &OMPaymentElement::setValueMinSize>("valueminsize",
                                                                                                    "ValueMinSize"),
            OMColumns::text<&OMPaymentElement::InputStyle, &OMPaymentElement::setInputStyle>("inputstyle",
                                                                                             "InputStyle"),
            OMColumns::boolean<&OMPaymentElement::IsProtected, &OMPaymentElement::setIsProtected>("isprotected",
                                                                                                  "IsProtected"),
            OMColumns::memory<&OMPaymentElement::Value>("Value"),
        },
        [] { return OMPaymentElementRepository::Current(); });
    return table;
}

std::shared_ptr<OMPaymentElement> OMPaymentElement::initWithDataObject(const DOInputParameters& object,
                                                                       const OMPaymentProfilePtr& profile) {
    auto e = std::make_shared<OMPaymentElement>();
    e->setPaymentProfile(profile);
    e->setServerSideId(object.getId().value_or(""));
    e->setEnglishName(object.getForeignTitle().value_or(""));
    e->setPersianName(object.getTitle().value_or(""));
    // Absent lengths become 0, and so does a missing minimum.
    e->setValueMaxSize(object.getMaxValueLength().value_or(0));
    e->setValueMinSize(object.getMinValueLength().value_or(0));
    std::string styles;
    // Entries that are not text, and empty texts, are skipped. Example: ["NUMERIC", "", 5, "TEXT"]
    // gives "NUMERIC,TEXT". A value that is not an array leaves the style "".
    if (object.getInputStyle().isArray()) {
        for (const auto& style : object.getInputStyle().array()) {
            if (!style.isText() || style.asText().empty()) continue;
            if (!styles.empty()) styles += ",";
            styles += style.asText();
        }
    }
    e->setInputStyle(styles);
    // An absent flag counts as not protected.
    e->setIsProtected(object.getProtected().value_or(false));
    return e;
}

// Matches whole comma-separated pieces exactly and with case. "NUMERIC,TEXT" gives true, while
// "text" or "TEXTAREA" give false.
bool OMPaymentElement::isText() const {
    size_t start = 0;
    // The test is <= so the piece after the last comma is checked too. For "", the single empty
    // piece is compared, it fails, and start moves to 1, which ends the loop.
    while (start <= inputStyle_.size()) {
        // find returns npos for the last piece, which is clamped to the size. Example with
        // "NUMERIC,TEXT": the first pass gives end 7 and no match, and the second starts at 8,
        // clamps end to 12 and matches "TEXT".
        const size_t end = std::min(inputStyle_.find(',', start), inputStyle_.size());
        if (inputStyle_.compare(start, end - start, "TEXT") == 0) return true;
        start = end + 1;
    }
    return false;
}
