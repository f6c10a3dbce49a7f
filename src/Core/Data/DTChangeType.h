#pragma once

#include <cstdint>

// How a piece of server or database work changed the data it reports on.
enum DTChangeType : int32_t {
    DTChangeTypeAdded = 0,        // items added, or a list loaded
    DTChangeTypeChanged = 1,      // an item changed; also search and verify results
    DTChangeTypeRemoved = 2,      // an item removed
    DTChangeTypeUnspecified = 3,  // nothing said; the default of a failure notice
};
