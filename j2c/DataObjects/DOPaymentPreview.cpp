/*
 * Builds once the descriptor of DOPaymentPreview under DOGeneral: two text fields, the amount read
 * as a 64-bit float and held boxed, and the input parameters as a list of DOPaymentParameter.
 */
#include "j2c/DataObjects/DOPaymentPreview.h"

const DOClass& DOPaymentPreview::Class() {
    static const DOClass c("DOPaymentPreview", 52, &DOGeneral::Class(), DOClass::factory<DOPaymentPreview>,
                           {
                               {"title", DOWire::Value, DOHeld::Text, &DOPaymentPreview::title_},
                               {"foreignTitle", DOWire::Value, DOHeld::Text, &DOPaymentPreview::foreignTitle_},
                               {"amount", DOWire::Float64, DOHeld::Boxed, &DOPaymentPreview::amount_},
                               {"inputParameters", DOWire::FramedListOrNone, DOHeld::List,
                                &DOPaymentPreview::inputParameters_, &DOPaymentParameter::Class},
                           });
    return c;
}
