// A reference to a space that keeps the space's id with its resolved object, and walks up the
// space tree from a space to its parents: callers accumulate the placement of nested spaces or
// collect the colours of a space's ancestors, stopping at the project space (id 0) or when the
// id becomes -1.
#pragma once

#include "model/space.h"

#include "archive/const_object_ptr.h"

#include <cstdint>

// The space with that id as the calling thread sees it (its own pending edit first, a pending
// removal giving none); null when there is none or the object is not a Space.
Archive::ConstObjectPtr<Space> findSpaceByNumber(std::int32_t spaceId, int dbId = 0);

class SpaceReference
{
public:
    std::int32_t spaceId = -1;
    // Null when the id names no Space.
    Archive::ConstObjectPtr<Space> space;

    // Stores the id and resolves it.
    void setNumber(std::int32_t id);
    // Moves to the parent named in the referenced space's location. From a null handle the
    // reference becomes id -1, null.
    SpaceReference& moveToParent();
    // A copy of this reference (sharing the object), after which this one moves to its parent.
    SpaceReference postMoveToParent();
};
