/*
 * Models a card account. Its table stores the card's public fields, keeps its secrets in memory
 * columns, and computes its statement list on each read. Its verbs build requests from cardArgs
 * and send answers back to afterBalance or afterStatement; both set the card accessible. Statement
 * storage goes through OMAccountHistory. Secrets live only while the card is accessible:
 * setAccessible(false) wipes them.
 */
#include "src/Core/ObjectModel/OMCard.h"

#include <algorithm>

#include "j2c/DataObjects/DOCard.h"
#include "j2c/DataObjects/DOCardBalance.h"
#include "platform/foundation/Text.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMAccountHistory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/ObjectModel/OMVerbs.h"

namespace {

// Statement lines and transfers link to their card.
const bool linked = OMLinks::provideRepository<OMCard, OMCardRepository>(DTTables::Cards) &&
                    OMLinks::provideRepository<OMFinancialAccount, OMCardRepository>(DTTables::Cards);

}  // namespace

namespace {
// The currency is looked up by its sign "IRR" in the currencies table each time a card is made.
OMCurrencyPtr homeCurrency() { return OMLinks::bySign<OMCurrency>(DTTables::Currencys, "IRR"); }

// "statement" and "filteredstatement" store the card's lines through its
// history; the card is accessible after either answer.
void afterStatement(OMCard& card, const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs& event,
                    bool filtered) {
    // The history needs the card as a shared pointer, so it is taken from selfEntity and not built
    // from the reference.
    OMAccountHistory::storeCardStatement(std::static_pointer_cast<OMCard>(card.selfEntity()), answer, event, filtered);
    // The card becomes accessible only after its lines are stored; if storing raises first, the
    // flag is not set.
    card.setAccessible(true);
}
}  // namespace

const OMEntityTable& OMCard::Table() {
    static const OMEntityTable table(
        DTTables::Cards,
        {
            OMColumns::id(),
            OMColumns::text<&OMCard::Number, &OMCard::setNumber>("number", "Number"),
            OMColumns::text<&OMCard::Name, &OMCard::setName>("name", "Name"),
            OMColumns::reference<&OMCard::Currency, &OMCard::setCurrency>("currencyid", "Currency",
                                                                          DTTables::Currencys),
            OMColumns::integer<&OMCard::CardType, &OMCard::setCardType>("type", "CardType"),
            OMColumns::amount<&OMCard::Withdrawable, &OMCard::setWithdrawable>("withdrawable", "Withdrawable"),
            OMColumns::amount<&OMCard::NetDeposited, &OMCard::setNetDeposited>("netdeposited", "NetDeposited"),
            OMColumns::date<&OMCard::UpdatedAt, &OMCard::setUpdatedAt>("updatedat", "UpdatedAt"),
            OMColumns::boolean<&OMCard::IsActive, &OMCard::setActive>("isactive", "IsActive"),
            OMColumns::boolean<&OMCard::IsRemoved, &OMCard::setRemoved>("isremoved", "IsRemoved"),
            OMColumns::integer<&OMCard::Ownership, &OMCard::setOwnership>("ownership", "Ownership"),
            OMColumns::boolean<&OMCard::IsPreferred, &OMCard::setPreferred>("ispreferred", "IsPreferred"),
            OMColumns::memory<&OMCard::PAN>("PAN"),
            OMColumns::memory<&OMCard::PIN>("PIN"),
            OMColumns::memory<&OMCard::CVV>("CVV"),
            OMColumns::memory<&OMCard::ExpiresAt>("ExpiresAt"),
            OMColumns::memory<&OMCard::IsAccessible>("IsAccessible"),
            OMColumns::computed<OMCard>("Statements",
                                        [](const OMCard& c) { return OMAccountHistory::arrayOf(c.Statements()); }),
        },
        [] { return OMCardRepository::Current(); });
    return table;
}

const OMVerbTable<OMCard>& OMCard::Verbs() {
    static const OMVerbTable<OMCard> verbs{{
        {OMVerbs::Balance, DTChangeTypeChanged,
         [](OMCard& c, const kv::Dictionary&) { return EXRequestFactory::buildBalanceRequestForCard(c.cardArgs()); },
         [](OMCard& c, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) { c.afterBalance(a, e); }},
        {OMVerbs::Statement, DTChangeTypeChanged,
         [](OMCard& c, const kv::Dictionary&) { return EXRequestFactory::buildStatementRequestForCard(c.cardArgs()); },
         [](OMCard& c, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
             afterStatement(c, a, e, false);
         }},
        {OMVerbs::FilteredStatement, DTChangeTypeChanged,
         [](OMCard& c, const kv::Dictionary& args) {
             return EXRequestFactory::buildStatementRequestForCardAndMinDateAndMaxDate(
                 c.cardArgs(), OMAccountHistory::textArgument(args, "MinDate"),
                 OMAccountHistory::textArgument(args, "MaxDate"));
         },
         [](OMCard& c, const EXExchangeTaskAvecSuccess& a, DTChangeCompletedEventArgs& e) {
             afterStatement(c, a, e, true);
         }},
    }};
    return verbs;
}

std::shared_ptr<OMCard> OMCard::newWithNumberAndOwnership(const std::string& number, int32_t ownership) {
    // Delegates with an empty name and card type 2.
    return newWithNumberAndName(number, "", 2, ownership);
}

std::shared_ptr<OMCard> OMCard::newWithNumberAndName(const std::string& number, const std::string& name,
                                                     int32_t cardType, int32_t ownership) {
    auto c = std::make_shared<OMCard>();
    c->setNumber(number);
    c->setName(name);
    c->setCardType(cardType);
    c->setOwnership(ownership);
    // A new card starts with the current time as UpdatedAt and the home currency.
    c->setUpdatedAt(DateExtender::now());
    c->setCurrency(homeCurrency());
    return c;
}

std::shared_ptr<OMCard> OMCard::initWithDataObject(const DOCard& object) {
    auto c = std::make_shared<OMCard>();
    // Only the card number is taken from the answer; the name stays empty and ownership is always
    // AccountOwnershipOwn.
    c->setNumber(object.getCardNumber().value_or(""));
    c->setCurrency(homeCurrency());
    c->setUpdatedAt(DateExtender::now());
    c->setOwnership(AccountOwnershipOwn);
    return c;
}

std::string OMCard::maskedNumber(const std::string& number) {
    // Card numbers are ASCII digits; anything else is masked whole.
    std::string masked(number.size(), '*');
    // A byte with its top bit set marks non-ASCII input, and such input is masked in full.
    const bool ascii = std::all_of(number.begin(), number.end(), [](char c) { return (c & 0x80) == 0; });
    // Texts shorter than 12 bytes are masked in full; "1234567890123456" becomes
    // "123456******3456", keeping the first six and the last four characters.
    if (number.size() < 12 || !ascii) return masked;
    masked.replace(0, 6, number, 0, 6);
    masked.replace(number.size() - 4, 4, number, number.size() - 4, 4);
    return masked;
}

// Characters counted in UTF-16 units, as the system counts them.
void OMCard::setExpiresAt(const std::string& expiresAt) {
    // Any value other than four UTF-16 units is ignored, and the previous expiry is kept.
    if (kv::text::utf16Length(expiresAt) == 4) expiresAt_ = expiresAt;
}

void OMCard::setAccessible(bool accessible) {
    // Only turning access off wipes anything; turning it on sets the flag and keeps whatever
    // secrets are present.
    if (!accessible) wipeSecrets();
    accessible_ = accessible;
}

void OMCard::wipeSecrets() {
    pin_.clear();
    cvv_.clear();
    expiresAt_.clear();
    // PIN, CVV and expiry are cleared; the number fields are left as they are.
    accessible_ = false;
}

void OMCard::afterBalance(const EXExchangeTaskAvecSuccess& answer, DTChangeCompletedEventArgs&) {
    const auto& balance = OMAnswer::dataObject<DOCardBalance>(answer);
    // The available balance becomes Withdrawable and the balance becomes NetDeposited, each
    // converted by amountOfAnswer.
    setWithdrawable(amountOfAnswer(balance.getAvailableBalance()));
    setNetDeposited(amountOfAnswer(balance.getBalance()));
    setUpdatedAt(DateExtender::now());
    // The flag is set directly, which skips setAccessible; a balance answer therefore never wipes
    // secrets.
    accessible_ = true;
    saveChangesAvecNotifyEntityObservers(false, false);
}

// Each call reads the card's lines from the history again.
std::vector<OMStatementPtr> OMCard::Statements() const { return OMAccountHistory::cardStatementsOf(*this); }
