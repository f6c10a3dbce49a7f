/*
 * Builds once the descriptor of one currency's prices under DOBase's descriptor; the two prices
 * are DOHeld::Plain rather than Boxed, which matches the non-optional getters in the header.
 */
#include "j2c/DataObjects/DOCurrencyRate.h"

const DOClass& DOCurrencyRate::Class() {
    static const DOClass c("DOCurrencyRate", 14, &DOBase::Class(), DOClass::factory<DOCurrencyRate>,
                           {
                               {"code", DOWire::Value, DOHeld::Text, &DOCurrencyRate::code_},
                               {"buyPrice", DOWire::Float64, DOHeld::Plain, &DOCurrencyRate::buyPrice_},
                               {"sellPrice", DOWire::Float64, DOHeld::Plain, &DOCurrencyRate::sellPrice_},
                           });
    return c;
}
