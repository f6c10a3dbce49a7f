/*
 * Declares the card list answer, whose only member holds the list; getCards wraps it in a DOList
 * of DOCard and setCards rebuilds it from shared pointers via listOf.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOList.h"
#include "j2c/DataObjects/DOBoxes.h"
#include "j2c/DataObjects/DOCard.h"

// The customer's cards: the answer to the card list request.
class DOCards : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    DOList<DOCard> getCards() const { return DOList<DOCard>(cards_); }

    void setCards(const std::vector<std::shared_ptr<DOCard>>& v) { cards_ = listOf(v); }

private:
    kv::Value cards_;
};
