#include "model/programming/frame_array.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    frameArrayRegistrar(FrameArray::staticTypeCode(),
                        &Archive::newInstance<FrameArray, Archive::ObjectBase>);

// The identifier and the 40 controller slots.
constexpr quint32 frameArrayStoredUuids = FrameArray::controllerSlotCount + 1;

// The map of frame numbers that archives before version 150 kept in place of the identifiers.
void skipOldFrameMap(InStream& in)
{
    in.readOpeningTag(Archive::Codes::Map);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        quint32 value = 0;
        in >> key >> value;
        Archive::StreamDetail::checkElement(in);
    }
    in.readClosingTag(Archive::Codes::Map);
}

} // namespace

FrameArray::FrameArray() : m_identifier(QUuid::createUuid()) {}

FrameArray::FrameArray(std::uint64_t usedObjectKey)
    : m_identifier(QUuid::createUuid()), m_usedKind(std::uint32_t(usedObjectKey & 0xFFFFFFFFu)),
      m_usedId(std::uint32_t(usedObjectKey >> 32))
{
}

std::uint64_t FrameArray::usedObjectKey() const
{
    return (std::uint64_t(m_usedId) << 32) | m_usedKind;
}

QUuid* FrameArray::slotPointer(std::int32_t index)
{
    if (index == identifierSlot)
        return &m_identifier;
    if (index >= 0 && index < controllerSlotCount)
        return &m_slots[std::size_t(index)];
    return nullptr;
}

QUuid FrameArray::slotUuid(std::int32_t index) const
{
    if (index == identifierSlot)
        return m_identifier;
    if (index >= 0 && index < controllerSlotCount)
        return m_slots[std::size_t(index)];
    return QUuid();
}

void FrameArray::renewSlot(std::int32_t index)
{
    if (QUuid* slot = slotPointer(index))
        *slot = QUuid::createUuid();
}

void FrameArray::clearSlot(std::int32_t index)
{
    if (QUuid* slot = slotPointer(index))
        *slot = QUuid();
}

void FrameArray::streamOut(OutStream& out) const
{
    out.writeOpeningTag(Archive::Codes::Array, true);
    out << frameArrayStoredUuids << m_identifier;
    for (const QUuid& slot : m_slots)
        out << slot;
    out.writeClosingTag(Archive::Codes::Array);
    out << quint32(m_usedKind) << quint32(m_usedId);
}

// The identifiers in order: the main one, then the controller slots. Identifiers beyond the
// 41 the record holds are read and dropped.
void FrameArray::readIdentifiers(InStream& in)
{
    in.readOpeningTag(Archive::Codes::Array);
    const quint32 count = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < count; ++i) {
        QUuid value;
        in >> value;
        Archive::StreamDetail::checkElement(in);
        if (QUuid* slot = slotPointer(std::int32_t(i) - 1))
            *slot = value;
    }
    in.readClosingTag(Archive::Codes::Array);
}

void FrameArray::streamIn(InStream& in)
{
    m_identifier = QUuid();
    m_slots.fill(QUuid());
    m_usedKind = noKind;
    m_usedId = noId;
    const quint16 v = in.version;
    if (v >= 524) {
        readIdentifiers(in);
        quint32 kind = 0;
        quint32 usedId = 0;
        in >> kind >> usedId;
        m_usedKind = kind;
        m_usedId = usedId;
    } else if (v >= 150) {
        readIdentifiers(in);
        quint32 usedId = 0;
        in >> usedId;
        m_usedKind = pixelMatrixKind;
        m_usedId = usedId;
    } else if ((v >= 112 && v <= 119) || v >= 125) {
        quint32 dropped = 0;
        quint32 usedId = 0;
        in >> dropped >> m_identifier >> usedId;
        m_usedKind = pixelMatrixKind;
        m_usedId = usedId;
    } else {
        if (v >= 33) {
            quint32 dropped = 0;
            in >> dropped;
        }
        skipOldFrameMap(in);
        m_identifier = QUuid::createUuid();
    }
    Archive::StreamDetail::checkElement(in);
}

FrameArray* FrameArray::clone() const
{
    auto* copy = new FrameArray(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
