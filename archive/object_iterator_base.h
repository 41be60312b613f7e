// Walks the objects of one typed array in ascending id order: the committed objects, or the
// calling thread's view with its pending versions, new objects and removals.
#pragma once

#include "archive/object_slot.h"

namespace Archive {

class ObjectArray;

class ObjectIteratorBase
{
public:
    // An iteration over the committed objects, positioned before the first. Codes 3, 8.
    explicit ObjectIteratorBase(ArrayId arrayId, int dbId = 0);
    // The same over the calling thread's view.
    static ObjectIteratorBase withPendingEdits(ArrayId arrayId, int dbId = 0);

    // Moves to the next object; false (and an empty current slot) at the end.
    bool next();
    const ObjectSlot& current() const { return m_current; }
    ObjectArray* array() const { return m_array; }
    bool includesPendingEdits() const { return m_includePendingEdits; }

    // Step helpers. The next object after `after` (INVALID_OBJECT: from the start); empty at
    // the end; code 12 when `after` lies beyond the array.
    static ObjectSlot nextCommitted(ObjectArray& array, ObjectId after);
    static ObjectSlot nextWithPendingEdits(ObjectArray& array, ObjectId after);
    // The slot of one id: committed, or as the calling thread sees it.
    static ObjectSlot seekCommitted(ObjectArray& array, ObjectId id);
    static ObjectSlot seekWithPendingEdits(ObjectArray& array, ObjectId id);

private:
    ObjectIteratorBase(ArrayId arrayId, int dbId, bool includePendingEdits);

    ObjectSlot m_current;
    ObjectArray* m_array = nullptr;
    bool m_includePendingEdits = false;
    ObjectId m_position = INVALID_OBJECT;
    bool m_finished = false;
};

} // namespace Archive
