#include "src/Core/ObjectModel/OMChequeBook.h"

#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMChequeBookRepository.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/DateExtender.h"

OMChequeBook::OMChequeBook() : issuedAt_(DateExtender::defaultValue()) {}

const OMEntityTable& OMChequeBook::Table() {
    static const OMEntityTable table(
        DTTables::ChequeBooks,
        {
            OMColumns::id(),
            OMColumns::reference<&OMChequeBook::Deposit, &OMChequeBook::setDeposit>(
                "depositid", "Deposit", [](int32_t id) { return OMDepositRepository::Current()->getById(id); }),
            OMColumns::text<&OMChequeBook::Name, &OMChequeBook::setName>("name", "Name"),
            OMColumns::integer<&OMChequeBook::PageCount, &OMChequeBook::setPageCount>("pagecount", "PageCount"),
            OMColumns::date<&OMChequeBook::IssuedAt, &OMChequeBook::setIssuedAt>("issuedat", "IssuedAt"),
        },
        [] { return OMChequeBookRepository::Current(); });
    return table;
}
