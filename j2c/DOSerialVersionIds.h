/*
 * Maps serial-version ids, the int16 numbers a DOClass carries as serialVersionId(), to class
 * names, and gives each id a named accessor so code need not write the bare number. The numbers
 * match what the Class() functions pass: DOGeneral::Class gives 22 and DOLogin::Class gives 29, as
 * GeneralDtoId and LoginDtoId return. The table is keyed by int16_t, so find returns end() for any
 * id it does not map.
 */
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// The id table: serial-version id to data-object class name.
using DOSerialVersionIdTable = std::unordered_map<int16_t, std::string>;

// The registry of serial-version ids: one constant per id, and the table of
// the 58 ids that name a class (24, 36 and 40 have none).
class DOSerialVersionIds {
public:
    // Built on first use, never changed afterwards.
    static const DOSerialVersionIdTable& serialVersionIds();

    // The ids run without a gap from 1 to 58 and then continue at 62; nothing here returns 59, 60
    // or 61.
    static int16_t DepositInterestDtoId() { return 1; }
    static int16_t DepositInterestsDtoId() { return 2; }
    static int16_t DepositTransferDtoId() { return 3; }
    static int16_t BranchDtoId() { return 4; }
    static int16_t BranchesDtoId() { return 5; }
    static int16_t CardBalanceDtoId() { return 6; }
    static int16_t CardBillPaymentDtoId() { return 7; }
    static int16_t CardDtoId() { return 8; }
    static int16_t CardsDtoId() { return 9; }
    static int16_t CardStatementDtoId() { return 10; }
    static int16_t CardStatementsDtoId() { return 11; }
    static int16_t CardTransactionDtoId() { return 12; }
    static int16_t ChequeStatusDtoId() { return 13; }
    static int16_t CurrencyRateDtoId() { return 14; }
    static int16_t CurrencyRatesDtoId() { return 15; }
    static int16_t DepositBalanceDtoId() { return 16; }
    static int16_t DepositBalancesDtoId() { return 17; }
    static int16_t DepositDtoId() { return 18; }
    static int16_t DepositsDtoId() { return 19; }
    static int16_t DepositStatementDtoId() { return 20; }
    static int16_t DepositStatementsDtoId() { return 21; }
    // DOGeneral::Class writes 22 itself rather than calling this, so the two must be changed
    // together.
    static int16_t GeneralDtoId() { return 22; }
    static int16_t HotCardDtoId() { return 23; }
    static int16_t BaseLoanDtoId() { return 24; }
    static int16_t LoanDtoId() { return 25; }
    static int16_t LoansDtoId() { return 26; }
    static int16_t LoanInfoDtoId() { return 27; }
    static int16_t LoansInfoDtoId() { return 28; }
    // DOLogin::Class likewise writes 29 itself.
    static int16_t LoginDtoId() { return 29; }
    static int16_t PeriodicRequestsDtoId() { return 30; }
    static int16_t PeriodicRequestDtoId() { return 31; }
    static int16_t PayLoanDtoId() { return 32; }
    static int16_t ReferenceDtoId() { return 33; }
    // The DOIban example in DOClass.h passes this id, 34, to its DOClass.
    static int16_t IbanDtoId() { return 34; }
    static int16_t TransferConstraintDtoId() { return 35; }
    static int16_t PurchaseDtoId() { return 36; }
    static int16_t AutoTransferDetailsDtoId() { return 37; }
    static int16_t AutoTransferDetailDtoId() { return 38; }
    static int16_t DestinationAutoTransferDetailsDtoId() { return 39; }
    static int16_t DestinationAutoTransferDetailDtoId() { return 40; }
    static int16_t AutoTransfersDtoId() { return 41; }
    static int16_t AutoTransferDtoId() { return 42; }
    static int16_t IbanTransferDtoId() { return 43; }
    static int16_t ServiceConstraintDtoId() { return 44; }
    static int16_t PaymentServicesDtoId() { return 45; }
    static int16_t PaymentServiceDtoId() { return 46; }
    static int16_t PaymentDtoId() { return 47; }
    // Each accessor is a plain function returning a constant, so unlike serialVersionIds() it
    // builds no table and can be called during static initialisation.
    static int16_t InputParametersDtoId() { return 48; }
    static int16_t OutputParametersDtoId() { return 49; }
    static int16_t PaymentParameterDtoId() { return 50; }
    static int16_t PaymentParametersDtoId() { return 51; }
    static int16_t PaymentPreviewDtoId() { return 52; }
    static int16_t ChequeDtoId() { return 53; }
    static int16_t ChequesDtoId() { return 54; }
    static int16_t DepositWithGroupInterestDtoId() { return 55; }
    static int16_t DepositWithGroupInterestsDtoId() { return 56; }
    static int16_t IbanTransferStatusDtoId() { return 57; }
    static int16_t PaymentsParametersDtoId() { return 58; }
    // The last three come after the gap following 58. Ids are held as int16_t, so any new id must
    // stay at or below 32767.
    static int16_t DepositBillPaymentDtoID() { return 62; }
    static int16_t BillReportsDtoId() { return 63; }
    static int16_t BillReportDtoId() { return 64; }
};
