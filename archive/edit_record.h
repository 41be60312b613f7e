// One pending change of an edit transaction, and the per-thread sets that hold them.
#pragma once

#include "archive/edit_key.h"
#include "archive/object_slot.h"

#include <cstdint>
#include <map>

namespace Archive {

struct EditRecord
{
    enum Kind : std::int32_t {
        Edit = 0,
        Add = 1,
        Remove = 2,
        ArrayCheck = 3,
        AddRemoved = 4,
        Restore = 5
    };

    std::int32_t kind = Edit;
    // The new version (Edit, Add, Restore) or the pending clone being dropped (Remove made
    // from an Edit); its sequence is the one the change is based on.
    ObjectSlot version;
    // Remove: sequence of the version removed; ArrayCheck: the array checksum; Restore: the
    // sequence of the removed version it follows, or 0xFFFFFFFF for any.
    std::uint32_t expected = 0;
    // Non-zero only in sets handed to `Database::handleRemoteEdit`: the change's time, and
    // sequence checks are off for the record ("forced").
    std::uint32_t remoteTime = 0;
};

// A thread's pending changes on one database.
using EditSet = std::map<EditKey, EditRecord>;
// A thread's view of its pending objects of one typed array; the removed marker stands for a
// pending removal.
using EditArray = std::map<ObjectId, ObjectSlot>;

} // namespace Archive
