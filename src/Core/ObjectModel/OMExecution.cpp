/*
 * The columns and value helpers that standing-order executions and incoming events share. The
 * constructor starts both amounts at the no-value amount. executionColumns lists the eight shared
 * columns in table order, and amountOfAnswer maps a missing answer amount to that same no-value
 * amount.
 */
#include "src/Core/ObjectModel/OMExecution.h"

#include "src/Core/Utilitys/DecimalExtender.h"

OMExecution::OMExecution()
    : transactionAmount_(DecimalExtender::defaulValue()), transferredAmount_(DecimalExtender::defaulValue()) {}

std::vector<OMColumn> OMExecution::executionColumns() {
    using E = OMExecution;
    // A fresh list on every call, which each class appends after its own columns; the order is the
    // order in the table.
    return {
        OMColumns::text<&E::DocumentNumber, &E::setDocumentNumber>("documentnumber", "DocumentNumber"),
        OMColumns::text<&E::Status, &E::setStatus>("status", "Status"),
        OMColumns::boolean<&E::isSuccess, &E::setSuccess>("issuccess", "isSuccess"),
        OMStandingFields::count<&E::TryCount, &E::setTryCount>("trycount", "TryCount"),
        OMColumns::amount<&E::TransactionAmount, &E::setTransactionAmount>("transactionamount", "TransactionAmount"),
        OMColumns::amount<&E::TransferredAmount, &E::setTransferredAmount>("transferredamount", "TransferredAmount"),
        OMColumns::date<&E::TransactionAt, &E::setTransactionAt>("transactionat", "TransactionAt"),
        OMColumns::date<&E::TransferredAt, &E::setTransferredAt>("transferredat", "TransferredAt"),
    };
}

kv::Decimal OMExecution::amountOfAnswer(const std::optional<double>& value) {
    // A missing value gives the same no-value amount the constructor starts with.
    return value ? kv::Decimal::fromDouble(*value) : DecimalExtender::defaulValue();
}
