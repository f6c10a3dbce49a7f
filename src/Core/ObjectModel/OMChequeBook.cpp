/*
 * Describes the "chequebooks" table for OMChequeBook: id, deposit reference, name, page count and
 * issue date. Rows belong to the current OMChequeBookRepository.
 */
#include "src/Core/ObjectModel/OMChequeBook.h"

#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMChequeBookRepository.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/Utilitys/DateExtender.h"

// IssuedAt starts as the no-value date; PageCount starts at 0 from its member initializer.
OMChequeBook::OMChequeBook() : issuedAt_(DateExtender::defaultValue()) {}

const OMEntityTable& OMChequeBook::Table() {
    // Built once, on first call.
    static const OMEntityTable table(
        DTTables::ChequeBooks,
        {
            OMColumns::id(),
            OMColumns::reference<&OMChequeBook::Deposit, &OMChequeBook::setDeposit>("depositid", "Deposit",
                                                                                    DTTables::Deposits),
            OMColumns::text<&OMChequeBook::Name, &OMChequeBook::setName>("name", "Name"),
            OMColumns::integer<&OMChequeBook::PageCount, &OMChequeBook::setPageCount>("pagecount", "PageCount"),
            OMColumns::date<&OMChequeBook::IssuedAt, &OMChequeBook::setIssuedAt>("issuedat", "IssuedAt"),
        },
        [] { return OMChequeBookRepository::Current(); });
    return table;
}
