#include "model/programming/vob_media_resource.h"

#include "model/media_clip.h"
#include "model/programming/vob_panorama_content_instance.h"
#include "model/programming/vob_resource_manager.h"

#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobMediaResourceRegistrar(Vob::MediaResource::staticTypeCode(),
                              &Archive::newInstance<Vob::MediaResource, Archive::ObjectBase>);

// Media clips sit in array 3 of a document of the second model (not in their array of a
// lighting project).
constexpr Archive::ArrayId vobMediaClipArray = 3;

std::int32_t storedDuration(std::int64_t duration)
{
    return static_cast<std::int32_t>(duration / 10);
}

// The part of the clip's file path behind its last "." (the whole path without one); empty when
// the clip, its resource or the document's resource manager is missing.
QString clipFileSuffix(std::uint32_t clipId)
{
    if (clipId == Archive::INVALID_OBJECT || !Archive::getArray(vobMediaClipArray) ||
        !Archive::getArray(getArrayIdForType<Vob::ResourceManager>()))
        return QString();
    const Archive::ConstObjectPtr<MediaClip> clip(Archive::findObject(vobMediaClipArray, clipId));
    if (!clip || clip->resourceId().isNull())
        return QString();
    const Archive::ConstObjectPtr<Vob::ResourceManager> manager(Archive::findObject(
        getArrayIdForType<Vob::ResourceManager>(), Vob::ResourceManager::fixedId));
    if (!manager)
        return QString();
    const QString path = manager->path(clip->resourceId());
    return path.mid(path.lastIndexOf(QLatin1Char('.')) + 1);
}

Archive::ConstObjectPtr<Vob::PanoramaContentInstance> currentContentInstance(std::uint32_t id)
{
    const Archive::ArrayId array = getArrayIdForType<Vob::PanoramaContentInstance>();
    if (id == Archive::INVALID_OBJECT || !Archive::getArray(array))
        return {};
    return Archive::ConstObjectPtr<Vob::PanoramaContentInstance>(
        Archive::findCurrentObject(array, id));
}

} // namespace

namespace Vob {

MediaResource::MediaResource(const MediaResourceKey& key, std::uint32_t clipId,
                             std::uint32_t contentInstanceId, std::int64_t duration)
    : m_key(key), m_clipId(clipId), m_duration(storedDuration(duration))
{
    if (const auto instance = currentContentInstance(contentInstanceId)) {
        m_sourceKind = instance->kind();
        if (m_sourceKind == fourthIdSourceKind) {
            m_sourceId = instance->objectId(3);
        } else {
            m_sourceId = instance->objectId(2);
            m_suffix = clipFileSuffix(clipId);
        }
    }
    m_uuid = QUuid::createUuid();
}

void MediaResource::update(std::uint32_t clipId, std::int64_t duration)
{
    m_clipId = clipId;
    m_duration = storedDuration(duration);
    if (m_sourceKind != fourthIdSourceKind)
        m_suffix = clipFileSuffix(clipId);
    m_uuid = QUuid::createUuid();
}

void MediaResource::streamIn(InStream& in)
{
    Archive::readValue(in, m_key);
    quint32 duration = 0;
    in >> m_clipId >> m_sourceKind >> m_sourceId >> m_uuid >> duration >> m_suffix;
    in.throwIfFailed();
    m_duration = static_cast<std::int32_t>(duration);
}

void MediaResource::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_key);
    out << m_clipId << m_sourceKind << m_sourceId << m_uuid << static_cast<quint32>(m_duration)
        << m_suffix;
}

MediaResource* MediaResource::clone() const
{
    auto* copy = new MediaResource(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
