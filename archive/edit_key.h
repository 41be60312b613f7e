// The key of one pending change: typed array and object id, ordered by array, then object.
// An object id of INVALID_OBJECT marks an entry that concerns the whole array.
#pragma once

#include "archive/object_base.h"

#include <tuple>

namespace Archive {

struct EditKey
{
    ArrayId arrayId = INVALID_OBJECT;
    ObjectId objectId = INVALID_OBJECT;

    bool operator<(const EditKey& other) const
    {
        return std::tie(arrayId, objectId) < std::tie(other.arrayId, other.objectId);
    }
    bool operator==(const EditKey& other) const
    {
        return arrayId == other.arrayId && objectId == other.objectId;
    }
};

} // namespace Archive
