#include "zelkor_core/app/archive_object_event.h"

ArchiveObjectEvent::ArchiveObjectEvent(QEvent::Type type, int arrayId, Archive::ObjectId objectId)
    : QEvent(type), m_arrayId(arrayId)
{
    // The invalid id would size the set to 2^32 bits; it names no object instead.
    if (objectId != Archive::INVALID_OBJECT)
        m_ids = Zelkor::makeBitvector(std::size_t(objectId) + 1, objectId);
}

ArchiveObjectEvent::ArchiveObjectEvent(QEvent::Type type, int arrayId, bitvector ids)
    : QEvent(type), m_arrayId(arrayId), m_ids(std::move(ids))
{
}

Archive::ObjectId ArchiveObjectEvent::objectId() const
{
    if (m_ids.count() != 1)
        return Archive::INVALID_OBJECT;
    return static_cast<Archive::ObjectId>(m_ids.find_first());
}
