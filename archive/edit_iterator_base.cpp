#include "archive/edit_iterator_base.h"

#include "archive/database.h"

namespace Archive {

namespace {

// The walk of an editing iteration; refused on a thread that delivers change signals before
// the array is looked up.
ObjectIteratorBase startEditWalk(ArrayId arrayId, int dbId)
{
    Database& database = Database::get(dbId);
    if (database.isCallingTransponders())
        throw archive_exception(ErrorCode::CallingTransponders, INVALID_OBJECT, arrayId,
                                static_cast<std::uint32_t>(database.id()));
    return ObjectIteratorBase::withPendingEdits(arrayId, dbId);
}

} // namespace

EditIteratorBase::EditIteratorBase(ArrayId arrayId, int dbId) : m_walk(startEditWalk(arrayId, dbId))
{
}

bool EditIteratorBase::next()
{
    const bool found = m_walk.next();
    m_current = m_walk.current();
    return found;
}

ObjectSlot EditIteratorBase::edit()
{
    if (!m_current.holdsObject())
        return ObjectSlot();
    ObjectArray* array = m_walk.array();
    m_current = array->database->editObject(array->arrayId, m_current.object->id);
    return m_current;
}

} // namespace Archive
