/*
 * Builds once the currency-rate answer descriptor: a framed list of DOCurrencyRate elements
 * followed by a plain 32-bit totalRecords count.
 */
#include "j2c/DataObjects/DOCurrencyRates.h"

const DOClass& DOCurrencyRates::Class() {
    static const DOClass c("DOCurrencyRates", 15, &DOGeneral::Class(), DOClass::factory<DOCurrencyRates>,
                           {
                               {"currencyRates", DOWire::FramedList, DOHeld::List, &DOCurrencyRates::currencyRates_,
                                &DOCurrencyRate::Class},
                               {"totalRecords", DOWire::Int32, DOHeld::Plain, &DOCurrencyRates::totalRecords_},
                           });
    return c;
}
