#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "src/Core/ObjectModel/OMEntity.h"

class OMDeposit;

// A cheque book of a deposit (table "chequebooks"). The system has no source
// of cheque books: nothing creates one, and the table stays as the database
// brings it. The setters assign whatever they are given.
class OMChequeBook : public OMEntity {
public:
    OMChequeBook();
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    const std::shared_ptr<OMDeposit>& Deposit() const { return deposit_; }
    void setDeposit(const std::shared_ptr<OMDeposit>& deposit) { deposit_ = deposit; }
    const std::string& Name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int32_t PageCount() const { return pageCount_; }
    void setPageCount(int32_t count) { pageCount_ = count; }
    kv::Date IssuedAt() const { return issuedAt_; }
    void setIssuedAt(kv::Date date) { issuedAt_ = date; }

    std::string toString() const override { return name_; }

private:
    std::shared_ptr<OMDeposit> deposit_;
    std::string name_;
    int32_t pageCount_ = 0;
    kv::Date issuedAt_;
};

using OMChequeBookPtr = std::shared_ptr<OMChequeBook>;
