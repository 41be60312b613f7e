#include "archive/edit_iterator_base.h"

#include "archive/database.h"
#include "archive/object_iterator_base.h"
#include "archive/recursive_lock_holder.h"

namespace Archive {

EditIteratorBase::EditIteratorBase(ArrayId arrayId, int dbId)
{
    Database& database = Database::get(dbId);
    if (database.isCallingTransponders())
        throw archive_exception(ErrorCode::CallingTransponders, INVALID_OBJECT, arrayId,
                                static_cast<std::uint32_t>(database.id()));
    RecursiveLockHolder data(database.dataLock);
    m_array = &database.requireArray(arrayId);
}

bool EditIteratorBase::next()
{
    if (m_finished)
        return false;
    m_current = ObjectIteratorBase::nextWithPendingEdits(*m_array, m_position);
    if (!m_current.holdsObject()) {
        m_finished = true;
        m_current = ObjectSlot();
        return false;
    }
    m_position = m_current.object->id;
    return true;
}

ObjectSlot EditIteratorBase::edit()
{
    if (!m_current.holdsObject())
        return ObjectSlot();
    m_current = m_array->database->editObject(m_array->arrayId, m_position);
    return m_current;
}

} // namespace Archive
