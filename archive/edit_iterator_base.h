// Walks the objects of one typed array as the calling thread sees them, for editing inside its
// transaction: `edit` makes the current object writable (a clone among the pending edits).
#pragma once

#include "archive/object_iterator_base.h"
#include "archive/object_slot.h"

namespace Archive {

class ObjectArray;

class EditIteratorBase
{
public:
    // Codes 3; 15 while the thread delivers change signals; 8.
    explicit EditIteratorBase(ArrayId arrayId, int dbId = 0);

    bool next();
    const ObjectSlot& current() const { return m_current; }
    // The writable version of the current object (empty when there is none); it becomes the
    // current slot.
    ObjectSlot edit();
    ObjectArray* array() const { return m_walk.array(); }

private:
    // The walk over the thread's view; `m_current` is its current slot or, after `edit`, the
    // writable version of it.
    ObjectIteratorBase m_walk;
    ObjectSlot m_current;
};

} // namespace Archive
