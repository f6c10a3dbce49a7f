#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMEntity.h"

class DOPaymentParameter;
class OMShopingProfile;
using OMShopingProfilePtr = std::shared_ptr<OMShopingProfile>;

// One line of a receipt (table "shopingelements"): a title and a value of
// the payment answer, with the title in both of the server's languages.
class OMShopingElement : public OMEntity {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // A line of the receipt: the parameter's Persian and English titles and its value.
    static std::shared_ptr<OMShopingElement> initWithDataObject(const DOPaymentParameter& parameter,
                                                                const OMShopingProfilePtr& receipt);

    const OMShopingProfilePtr& ShopingProfile() const { return shopingProfile_; }
    void setShopingProfile(const OMShopingProfilePtr& receipt) { shopingProfile_ = receipt; }
    const std::string& Title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const std::string& Value() const { return value_; }
    void setValue(const std::string& value) { value_ = value; }
    // The English title; "" for a line kept before it was stored.
    const std::string& ForeignTitle() const { return foreignTitle_; }
    void setForeignTitle(const std::string& title) { foreignTitle_ = title; }

    std::string toString() const override { return title_; }

private:
    OMShopingProfilePtr shopingProfile_;
    std::string title_;
    std::string value_;
    std::string foreignTitle_;
};

using OMShopingElementPtr = std::shared_ptr<OMShopingElement>;
