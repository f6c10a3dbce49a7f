/*
 * Builds the forwarding stream; a missing inner stream fails here, so later reads need no null
 * test.
 */
#include "j2c/J2CFilterInputStream.h"

#include "j2c/J2CRuntimeErrors.h"

J2CFilterInputStream::J2CFilterInputStream(std::shared_ptr<J2CInputStream> in) : in(std::move(in)) {
    if (!this->in) throw J2CNullPointerException("no inner stream");
}
