// A posted event that names objects of one typed array, with an optional payload. Subclasses
// (such as the application's object-created event) add their own fields.
#pragma once

#include "archive/object_base.h"
#include "zelkor_core/containers/bitvector.h"

#include <QEvent>
#include <QVariant>

class ArchiveObjectEvent : public QEvent
{
public:
    // An event naming exactly that one object (an invalid id names none).
    ArchiveObjectEvent(QEvent::Type type, int arrayId, Archive::ObjectId objectId);
    ArchiveObjectEvent(QEvent::Type type, int arrayId, bitvector ids);

    // The single id when the set holds exactly one, else Archive::INVALID_OBJECT.
    Archive::ObjectId objectId() const;
    int arrayId() const { return m_arrayId; }
    const bitvector& ids() const { return m_ids; }
    const QVariant& payload() const { return m_payload; }
    void setPayload(const QVariant& payload) { m_payload = payload; }

private:
    QVariant m_payload;
    int m_arrayId;
    bitvector m_ids;
};
