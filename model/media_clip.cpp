#include "model/media_clip.h"

#include "model/legacy_streamed_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    mediaClipRegistrar(MediaClip::staticTypeCode(),
                       &Archive::newInstance<MediaClip, Archive::ObjectBase>);

// Archive versions at which the stored form changed.
constexpr quint16 mediaClipFirstTaggedUserId = 300;
constexpr quint16 mediaClipLastDiscardedText = 14;
constexpr quint16 mediaClipLastLegacyMediaId = 61;
constexpr quint16 mediaClipLastLegacyTail = 107;
constexpr quint16 mediaClipFirstTailIntegers = 12;
constexpr quint16 mediaClipFirstTailText = 100;

} // namespace

UserObjectId MediaClip::readUserId(InStream& in)
{
    UserObjectId userId;
    if (in.version >= mediaClipFirstTaggedUserId) {
        Archive::readValue(in, userId);
        return userId;
    }
    QString name;
    quint32 number = 0;
    in >> name >> number;
    Archive::StreamDetail::checkElement(in);
    return UserObjectId(number, name);
}

void MediaClip::readResource(InStream& in, QUuid& resourceId, QString& resourceName)
{
    if (in.version <= mediaClipLastDiscardedText) {
        QString discarded;
        in >> discarded;
        return;
    }
    if (in.version <= mediaClipLastLegacyMediaId) {
        quint32 mediaId = 0xFFFFFFFFu;
        in >> mediaId;
        Archive::StreamDetail::checkElement(in);
        const std::shared_ptr<LegacyStreamedData> legacy = LegacyStreamedData::fromStream(in);
        if (legacy && mediaId != 0xFFFFFFFFu)
            legacy->legacyMediaIds[LegacyStreamedData::objectIdOf(in)] = mediaId;
        return;
    }
    in >> resourceId >> resourceName;
}

void MediaClip::skipLegacyTail(InStream& in)
{
    double first = 0, second = 0;
    in >> first >> second;
    if (in.version >= mediaClipFirstTailIntegers) {
        quint32 a = 0, b = 0;
        in >> a >> b;
    }
    if (in.version >= mediaClipFirstTailText) {
        QString text;
        in >> text;
    }
}

void MediaClip::streamIn(InStream& in)
{
    const UserObjectId userId = readUserId(in);
    QUuid resourceId;
    QString resourceName;
    readResource(in, resourceId, resourceName);
    if (in.version <= mediaClipLastLegacyTail)
        skipLegacyTail(in);
    Archive::StreamDetail::checkElement(in);
    m_userId = userId;
    m_resourceId = resourceId;
    m_resourceName = resourceName;
}

void MediaClip::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << m_resourceId << m_resourceName;
}

MediaClip* MediaClip::clone() const
{
    auto* copy = new MediaClip(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
