// One object's entry in the change set of a typed array: its versions after and before.
// Ordered by object id.
#pragma once

#include "archive/object_slot.h"

#include <set>

namespace Archive {

struct ArrayObjectChange
{
    ObjectId objectId = INVALID_OBJECT;
    ObjectSlot newVersion;
    ObjectSlot oldVersion;

    bool operator<(const ArrayObjectChange& other) const { return objectId < other.objectId; }
};

using ArrayObjectChanges = std::set<ArrayObjectChange>;

// Folds a newer change set into an accumulated one, so that a consumer that handles the
// changes later sees each object once, with its oldest old and its newest new version. An
// object that did not exist before and does not exist now drops out.
void mergeArrayChanges(ArrayObjectChanges& accumulated, const ArrayObjectChanges& newer);

} // namespace Archive
