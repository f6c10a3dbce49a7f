/*
 * Lists the data-object classes that answers can name, as pointers to the description each class's
 * Class() builds. The vector is a function-local static, so the first call to registered() runs
 * every listed Class() in turn. Each Class() builds its superclass's description before its own,
 * because the superclass pointer is an argument to its constructor (DOGeneral::Class and
 * DOLogin::Class show this). Later calls return the same vector unchanged. The pointers stay valid
 * for the whole run, since each one points at a function-local static.
 */
#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOLogin.h"
#include "j2c/DOServiceConstraint.h"
#include "j2c/DataObjects/DOAutoTransfer.h"
#include "j2c/DataObjects/DOAutoTransferDetail.h"
#include "j2c/DataObjects/DOAutoTransferDetails.h"
#include "j2c/DataObjects/DOAutoTransfers.h"
#include "j2c/DataObjects/DOBaseLoan.h"
#include "j2c/DataObjects/DOBillReport.h"
#include "j2c/DataObjects/DOBillReports.h"
#include "j2c/DataObjects/DOBranch.h"
#include "j2c/DataObjects/DOBranches.h"
#include "j2c/DataObjects/DOCard.h"
#include "j2c/DataObjects/DOCardBalance.h"
#include "j2c/DataObjects/DOCardBillPayment.h"
#include "j2c/DataObjects/DOCardStatement.h"
#include "j2c/DataObjects/DOCardStatements.h"
#include "j2c/DataObjects/DOCardTransaction.h"
#include "j2c/DataObjects/DOCards.h"
#include "j2c/DataObjects/DOCheque.h"
#include "j2c/DataObjects/DOChequeStatus.h"
#include "j2c/DataObjects/DOCheques.h"
#include "j2c/DataObjects/DOCurrencyRate.h"
#include "j2c/DataObjects/DOCurrencyRates.h"
#include "j2c/DataObjects/DODeposit.h"
#include "j2c/DataObjects/DODepositBalance.h"
#include "j2c/DataObjects/DODepositBalances.h"
#include "j2c/DataObjects/DODepositBillPayment.h"
#include "j2c/DataObjects/DODepositInterest.h"
#include "j2c/DataObjects/DODepositInterests.h"
#include "j2c/DataObjects/DODepositStatement.h"
#include "j2c/DataObjects/DODepositStatements.h"
#include "j2c/DataObjects/DODepositTransfer.h"
#include "j2c/DataObjects/DODepositWithGroupInterest.h"
#include "j2c/DataObjects/DODepositWithGroupInterests.h"
#include "j2c/DataObjects/DODeposits.h"
#include "j2c/DataObjects/DODestinationAutoTransferDetail.h"
#include "j2c/DataObjects/DODestinationAutoTransferDetails.h"
#include "j2c/DataObjects/DOHotCard.h"
#include "j2c/DataObjects/DOIban.h"
#include "j2c/DataObjects/DOIbanTransfer.h"
#include "j2c/DataObjects/DOIbanTransferStatus.h"
#include "j2c/DataObjects/DOInputParameters.h"
#include "j2c/DataObjects/DOLoan.h"
#include "j2c/DataObjects/DOLoanInfo.h"
#include "j2c/DataObjects/DOLoans.h"
#include "j2c/DataObjects/DOLoansInfo.h"
#include "j2c/DataObjects/DOOutputParameters.h"
#include "j2c/DataObjects/DOPayLoan.h"
#include "j2c/DataObjects/DOPaymentDetail.h"
#include "j2c/DataObjects/DOPaymentParameter.h"
#include "j2c/DataObjects/DOPaymentParameters.h"
#include "j2c/DataObjects/DOPaymentPreview.h"
#include "j2c/DataObjects/DOPaymentService.h"
#include "j2c/DataObjects/DOPaymentServices.h"
#include "j2c/DataObjects/DOPaymentsParameters.h"
#include "j2c/DataObjects/DOPeriodicRequest.h"
#include "j2c/DataObjects/DOPeriodicRequests.h"
#include "j2c/DataObjects/DOReference.h"
#include "j2c/DataObjects/DOTransferConstraint.h"

// The data-object classes that answers can name. Adding a class is one line
// here (and its include above); the serial-version ids are in
// DOSerialVersionIds.cpp.
const std::vector<const DOClass*>& DOClass::registered() {
    // Built once, on the first call: C++ makes any concurrent first callers wait for the one doing
    // the initialisation, so every caller sees the full list. The order here is only the order
    // callers iterate in. It does not decide when superclasses are built, which each Class()
    // forces itself, and it has nothing to do with wire order. A class left out of this list is
    // still built whenever its own Class() is called, but a caller walking this vector never sees
    // it. A class listed twice appears twice, as nothing here removes duplicates.
    static const std::vector<const DOClass*> classes = {
        &DOGeneral::Class(),
        &DOServiceConstraint::Class(),
        &DOLogin::Class(),
        &DODeposits::Class(),
        &DODeposit::Class(),
        &DODepositBalances::Class(),
        &DODepositBalance::Class(),
        &DOCards::Class(),
        &DOCard::Class(),
        &DOCardBalance::Class(),
        &DOIban::Class(),
        &DOHotCard::Class(),
        &DOIbanTransfer::Class(),
        &DODepositTransfer::Class(),
        &DOCardTransaction::Class(),
        &DOIbanTransferStatus::Class(),
        &DOTransferConstraint::Class(),
        &DOBranches::Class(),
        &DOBranch::Class(),
        &DOCurrencyRates::Class(),
        &DOCurrencyRate::Class(),
        &DODepositInterests::Class(),
        &DODepositInterest::Class(),
        &DODepositWithGroupInterests::Class(),
        &DODepositWithGroupInterest::Class(),
        &DOLoansInfo::Class(),
        &DOLoanInfo::Class(),
        &DOLoans::Class(),
        &DOBaseLoan::Class(),
        &DOLoan::Class(),
        &DOPayLoan::Class(),
        &DODepositStatements::Class(),
        &DODepositStatement::Class(),
        &DOCardStatements::Class(),
        &DOCardStatement::Class(),
        &DOCheques::Class(),
        &DOCheque::Class(),
        &DOChequeStatus::Class(),
        &DOPeriodicRequests::Class(),
        &DOPeriodicRequest::Class(),
        &DOAutoTransfers::Class(),
        &DOAutoTransfer::Class(),
        &DOAutoTransferDetails::Class(),
        &DOAutoTransferDetail::Class(),
        &DODestinationAutoTransferDetails::Class(),
        &DODestinationAutoTransferDetail::Class(),
        &DOPaymentServices::Class(),
        &DOPaymentService::Class(),
        &DOPaymentDetail::Class(),
        &DOInputParameters::Class(),
        &DOOutputParameters::Class(),
        &DOPaymentPreview::Class(),
        &DOPaymentParameters::Class(),
        &DOPaymentParameter::Class(),
        &DOPaymentsParameters::Class(),
        &DOReference::Class(),
        &DOCardBillPayment::Class(),
        &DODepositBillPayment::Class(),
        &DOBillReports::Class(),
        &DOBillReport::Class(),
    };
    // Returns the same vector on every call, so callers may keep the reference, or the pointers in
    // it, across calls. Since the vector is const, no class can be added after the first call.
    return classes;
}
