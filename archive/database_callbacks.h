// The optional callbacks of a database; each may be empty.
#pragma once

#include "archive/object_base.h"

#include <cstdint>
#include <functional>

namespace Archive {

struct DatabaseCallbacks
{
    // After every commit of a transaction with pending records, once its change signals are
    // delivered.
    std::function<void(int dbId)> committed;
    // With true before and false after a save or save-as.
    std::function<void(int dbId, bool starting)> saving;
    // When an array record is started while saving.
    std::function<void(int dbId, ArrayId arrayId, std::uint32_t slotCount)> arraySaving;
    // Before each slot record is written.
    std::function<void(int dbId, ArrayId arrayId, ObjectId objectId)> objectSaving;
};

} // namespace Archive
