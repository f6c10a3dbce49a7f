/*
 * Builds once the descriptor of DOPaymentService under DOBase; its childGroupPayments list names
 * DOPaymentService::Class itself as the element class, so groups nest into a tree.
 */
#include "j2c/DataObjects/DOPaymentService.h"

const DOClass& DOPaymentService::Class() {
    static const DOClass c(
        "DOPaymentService", 46, &DOBase::Class(), DOClass::factory<DOPaymentService>,
        {
            {"id", DOWire::Value, DOHeld::Text, &DOPaymentService::id_},
            {"title", DOWire::Value, DOHeld::Text, &DOPaymentService::title_},
            {"foreignTitle", DOWire::Value, DOHeld::Text, &DOPaymentService::foreignTitle_},
            {"payments", DOWire::FramedListOrNone, DOHeld::List, &DOPaymentService::payments_, &DOPaymentDetail::Class},
            {"childGroupPayments", DOWire::FramedListOrNone, DOHeld::List, &DOPaymentService::childGroupPayments_,
             &DOPaymentService::Class},
        });
    return c;
}
