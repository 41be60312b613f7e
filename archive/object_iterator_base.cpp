#include "archive/object_iterator_base.h"

#include "archive/database.h"
#include "archive/recursive_lock_holder.h"

namespace Archive {

ObjectIteratorBase::ObjectIteratorBase(ArrayId arrayId, int dbId)
    : ObjectIteratorBase(arrayId, dbId, false)
{
}

ObjectIteratorBase::ObjectIteratorBase(ArrayId arrayId, int dbId, bool includePendingEdits)
    : m_includePendingEdits(includePendingEdits)
{
    Database& database = Database::get(dbId);
    RecursiveLockHolder data(database.dataLock);
    m_array = &database.requireArray(arrayId);
}

ObjectIteratorBase ObjectIteratorBase::withPendingEdits(ArrayId arrayId, int dbId)
{
    return ObjectIteratorBase(arrayId, dbId, true);
}

bool ObjectIteratorBase::next()
{
    if (m_finished)
        return false;
    m_current = m_includePendingEdits ? nextWithPendingEdits(*m_array, m_position)
                                      : nextCommitted(*m_array, m_position);
    if (!m_current.holdsObject()) {
        m_finished = true;
        m_current = ObjectSlot();
        return false;
    }
    m_position = m_current.object->id;
    return true;
}

ObjectSlot ObjectIteratorBase::nextCommitted(ObjectArray& array, ObjectId after)
{
    RecursiveLockHolder data(array.database->dataLock);
    return array.nextCommitted(after);
}

// A thread that delivers change signals holds the transponder lock and has no pending edits: it
// reads the committed slots and never waits for the edit lock, which a committing thread holds
// while it waits for the transponder lock.
ObjectSlot ObjectIteratorBase::nextWithPendingEdits(ObjectArray& array, ObjectId after)
{
    if (array.database->isCallingTransponders())
        return nextCommitted(array, after);
    RecursiveLockHolder edit(array.database->editLock);
    return array.nextWithPendingEdits(after);
}

ObjectSlot ObjectIteratorBase::seekCommitted(ObjectArray& array, ObjectId id)
{
    if (id == INVALID_OBJECT)
        return ObjectSlot();
    RecursiveLockHolder data(array.database->dataLock);
    return array.committedSlot(id);
}

ObjectSlot ObjectIteratorBase::seekWithPendingEdits(ObjectArray& array, ObjectId id)
{
    if (array.database->isCallingTransponders())
        return seekCommitted(array, id);
    if (id == INVALID_OBJECT)
        return ObjectSlot();
    RecursiveLockHolder edit(array.database->editLock);
    return array.currentVersion(id);
}

} // namespace Archive
