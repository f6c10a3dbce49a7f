/*
 * Declares one catalogue node: id and title texts, a list of DOPaymentDetail payments and a list
 * of child DOPaymentService groups, so the catalogue forms a tree walked by calling getChildGroups
 * on each node.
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
#include "j2c/DataObjects/DOPaymentDetail.h"

// One service group of the catalogue: its payments and its child groups, each
// in its own element frame inside this group's frame.
class DOPaymentService : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getId() const { return textOf(id_); }
    std::optional<std::string> getTitle() const { return textOf(title_); }
    std::optional<std::string> getForeignTitle() const { return textOf(foreignTitle_); }
    DOList<DOPaymentDetail> getPayments() const { return DOList<DOPaymentDetail>(payments_); }
    // Reads the field wired as childGroupPayments; getChildGroups and setChildGroupPayments name
    // the same member.
    DOList<DOPaymentService> getChildGroups() const { return DOList<DOPaymentService>(childGroupPayments_); }

    void setId(kv::Value v) { id_ = std::move(v); }
    void setTitle(kv::Value v) { title_ = std::move(v); }
    void setForeignTitle(kv::Value v) { foreignTitle_ = std::move(v); }
    // Each list setter rebuilds the stored value with listOf, dropping what was there.
    void setPayments(const std::vector<std::shared_ptr<DOPaymentDetail>>& v) { payments_ = listOf(v); }
    void setChildGroupPayments(const std::vector<std::shared_ptr<DOPaymentService>>& v) {
        childGroupPayments_ = listOf(v);
    }

private:
    kv::Value id_;
    kv::Value title_;
    kv::Value foreignTitle_;
    kv::Value payments_;
    kv::Value childGroupPayments_;
};
