/*
 * Describes how receipt lines map to the table of lines: their Id, a reference to their receipt
 * through shopingprofileid in the receipts table, and three text columns, with
 * OMShopingElementRepository as the table's repository. Also builds an unstored line from one
 * payment parameter of an answer.
 */
#include "src/Core/ObjectModel/OMShopingElement.h"

#include "j2c/DataObjects/DOPaymentParameter.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMShopingElementRepository.h"

const OMEntityTable& OMShopingElement::Table() {
    // Built once, on the first call, and shared afterwards.
    static const OMEntityTable table(
        DTTables::ShopingElements,
        {
            OMColumns::id(),
            OMColumns::reference<&OMShopingElement::ShopingProfile, &OMShopingElement::setShopingProfile>(
                "shopingprofileid", "ShopingProfile", DTTables::ShopingProfiles),
            OMColumns::text<&OMShopingElement::Title, &OMShopingElement::setTitle>("title", "Title"),
            OMColumns::text<&OMShopingElement::Value, &OMShopingElement::setValue>("value", "Value"),
            OMColumns::text<&OMShopingElement::ForeignTitle, &OMShopingElement::setForeignTitle>("foreigntitle",
                                                                                                 "ForeignTitle"),
        },
        [] { return OMShopingElementRepository::Current(); });
    return table;
}

std::shared_ptr<OMShopingElement> OMShopingElement::initWithDataObject(const DOPaymentParameter& parameter,
                                                                       const OMShopingProfilePtr& receipt) {
    auto e = std::make_shared<OMShopingElement>();
    e->setShopingProfile(receipt);
    // A field missing from the parameter is stored as "".
    e->setTitle(parameter.getTitle().value_or(""));
    e->setValue(parameter.getValue().value_or(""));
    e->setForeignTitle(parameter.getForeignTitle().value_or(""));
    return e;
}
