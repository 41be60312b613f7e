// Walks the objects of one typed array as the calling thread sees them, for editing inside its
// transaction: `edit` makes the current object writable (a clone among the pending edits).
#pragma once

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
    ObjectArray* array() const { return m_array; }

private:
    ObjectSlot m_current;
    ObjectArray* m_array = nullptr;
    ObjectId m_position = INVALID_OBJECT;
    bool m_finished = false;
};

} // namespace Archive
