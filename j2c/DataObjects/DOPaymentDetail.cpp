/*
 * Describes one payment the customer can make, under DOBase: five text fields, a boxed fixed
 * amount, and two lists of input and output parameters.
 */
#include "j2c/DataObjects/DOPaymentDetail.h"

const DOClass& DOPaymentDetail::Class() {
    // Both parameter lists use LongInlineList rather than the FramedList used by the collection
    // answers. Each names the descriptor of its element type.
    static const DOClass c(
        "DOPaymentDetail", 47, &DOBase::Class(), DOClass::factory<DOPaymentDetail>,
        {
            {"id", DOWire::Value, DOHeld::Text, &DOPaymentDetail::id_},
            {"title", DOWire::Value, DOHeld::Text, &DOPaymentDetail::title_},
            {"foreignTitle", DOWire::Value, DOHeld::Text, &DOPaymentDetail::foreignTitle_},
            {"description", DOWire::Value, DOHeld::Text, &DOPaymentDetail::description_},
            {"foreignDescription", DOWire::Value, DOHeld::Text, &DOPaymentDetail::foreignDescription_},
            {"fixAmount", DOWire::Float64, DOHeld::Boxed, &DOPaymentDetail::fixAmount_},
            {"inputParameters", DOWire::LongInlineList, DOHeld::List, &DOPaymentDetail::inputParameters_,
             &DOInputParameters::Class},
            {"outputParameters", DOWire::LongInlineList, DOHeld::List, &DOPaymentDetail::outputParameters_,
             &DOOutputParameters::Class},
        });
    return c;
}
