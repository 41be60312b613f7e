// Hook for mirroring a database elsewhere: told of every commit and of every id and slot change
// of the arrays. Nothing requires one; the database works the same without.
#pragma once

#include "archive/object_slot.h"

#include <cstdint>

namespace Archive {

class ChangeObserver
{
public:
    virtual ~ChangeObserver() = default;

    virtual void commitStarting(std::uint32_t commitTime) = 0;
    virtual void commitSucceeded() = 0;
    virtual void commitFailed() = 0;
    virtual void idAllocated(ArrayId arrayId, ObjectId id) = 0;
    virtual void idReleased(ArrayId arrayId, ObjectId id) = 0;
    virtual void objectReplaced(ArrayId arrayId, const ObjectSlot& newSlot) = 0;
    virtual void objectAdded(ArrayId arrayId, const ObjectSlot& slot) = 0;
    virtual void objectRemoved(ArrayId arrayId, ObjectId id, std::uint32_t removedSequence) = 0;
};

} // namespace Archive
