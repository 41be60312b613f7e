// The full address of one object: database, typed array and object id. Taken by the by-key
// access functions.
#pragma once

#include "archive/object_base.h"

namespace Archive {

struct ObjectKey
{
    int dbId = 0;
    ArrayId arrayId = INVALID_OBJECT;
    ObjectId objectId = INVALID_OBJECT;
};

} // namespace Archive
