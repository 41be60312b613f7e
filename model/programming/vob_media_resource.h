// A media resource of the second project model (typed array 9 of such a document): what was made
// for one content instance from one media clip (array 3), under a key. It records the instance's
// kind and source id, a uuid renewed whenever the resource is made or pointed at another clip,
// a duration (a tenth of the one given) and the suffix of the clip's file.
//
// Stored as the key (block 376), clip id, source kind, source id, uuid, duration (u32) and suffix.
#pragma once

#include "model/programming/vob_media_resource_key.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace Vob {

class MediaResource : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 377; }
    // Source kinds: none found yet, and content whose source is the instance's fourth id.
    static constexpr std::uint32_t noSourceKind = 254;
    static constexpr std::uint32_t fourthIdSourceKind = 252;

    MediaResource() = default;
    // A resource for the content instance of that id (array 8, as the calling thread sees it):
    // its kind and source id, and the suffix of the clip's file unless the kind is 252; then a
    // new random uuid. The duration is stored divided by 10.
    MediaResource(const MediaResourceKey& key, std::uint32_t clipId,
                  std::uint32_t contentInstanceId, std::int64_t duration);

    // Points the resource at another clip: new duration, the new clip's suffix (unless the kind
    // is 252) and a new uuid.
    void update(std::uint32_t clipId, std::int64_t duration);

    const MediaResourceKey& key() const { return m_key; }
    void setKey(const MediaResourceKey& key) { m_key = key; }
    std::uint32_t clipId() const { return m_clipId; }
    std::uint32_t sourceKind() const { return m_sourceKind; }
    std::uint32_t sourceId() const { return m_sourceId; }
    const QUuid& uuid() const { return m_uuid; }
    std::int32_t duration() const { return m_duration; }
    const QString& suffix() const { return m_suffix; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    MediaResource* clone() const override;

private:
    MediaResourceKey m_key;
    std::uint32_t m_clipId = 0xFFFFFFFFu;
    std::uint32_t m_sourceKind = noSourceKind;
    std::uint32_t m_sourceId = 0;
    QUuid m_uuid;
    std::int32_t m_duration = 0;
    QString m_suffix;
};

} // namespace Vob

template <> inline Archive::ArrayId getArrayIdForType<Vob::MediaResource>()
{
    return 9;
}
