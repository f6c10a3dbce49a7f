/*
 * Maps the biller entity onto its table: an id column plus two text columns read and written
 * through Name/Code and their setters, with rows served by the current OMUtilityBillRepository;
 * the registration above runs during static initialisation.
 */
#include "src/Core/ObjectModel/OMUtilityBill.h"

#include "halvik/Extenders/Extender.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMUtilityBillRepository.h"

namespace {

// Payments link to their bill.
const bool linked = OMLinks::provideRepository<OMUtilityBill, OMUtilityBillRepository>(DTTables::UtilityBills);

}  // namespace

const OMEntityTable& OMUtilityBill::Table() {
    // Built once on first call as a function-local static, so every table() call returns this same
    // object.
    static const OMEntityTable table(DTTables::UtilityBills,
                                     {
                                         OMColumns::id(),
                                         OMColumns::text<&OMUtilityBill::Name, &OMUtilityBill::setName>("name", "Name"),
                                         OMColumns::text<&OMUtilityBill::Code, &OMUtilityBill::setCode>("code", "Code"),
                                     },
                                     [] { return OMUtilityBillRepository::Current(); });
    return table;
}

// Only the code is set; Name stays empty until assigned, so toString gives "" for a fresh biller.
std::shared_ptr<OMUtilityBill> OMUtilityBill::initWithCode(const std::string& billingId) {
    auto bill = std::make_shared<OMUtilityBill>();
    bill->setCode(billingId);
    return bill;
}

void OMUtilityBill::setName(const std::string& name) {
    if (!Extender::equalsWith(name_, name)) name_ = name;
}

void OMUtilityBill::setCode(const std::string& code) {
    if (!Extender::equalsWith(code_, code)) code_ = code;
}
