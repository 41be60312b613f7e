#include "model/programming/vob_media_resource_index.h"

#include "model/programming/vob_media_resource.h"

namespace Vob {

std::uint32_t MediaResourceIndex::resourceFor(const MediaResourceKey& key) const
{
    const auto& byKey = m_entries.get<ByKey>();
    const auto found = byKey.find(key);
    return found == byKey.end() ? 0xFFFFFFFFu : found->resourceId;
}

bool MediaResourceIndex::hasClip(std::uint32_t clipId) const
{
    return m_entries.get<ByClip>().count(clipId) != 0;
}

void MediaResourceIndex::add(const MediaResource& resource)
{
    add(resource.key(), resource.id, resource.clipId());
}

void MediaResourceIndex::add(const MediaResourceKey& key, std::uint32_t resourceId,
                             std::uint32_t clipId)
{
    // Equal clip ids are inserted behind the present ones, which keeps the order of addition.
    m_entries.insert(Entry{key, clipId, resourceId});
}

void MediaResourceIndex::setClip(const MediaResourceKey& key, std::uint32_t clipId)
{
    auto& byKey = m_entries.get<ByKey>();
    const auto found = byKey.find(key);
    if (found == byKey.end() || found->clipId == clipId)
        return;
    // A changed clip id moves the entry to the end of the new clip's resources.
    Entry entry = *found;
    entry.clipId = clipId;
    byKey.erase(found);
    m_entries.insert(entry);
}

void MediaResourceIndex::removeKey(const MediaResourceKey& key)
{
    m_entries.get<ByKey>().erase(key);
}

std::vector<std::uint32_t> MediaResourceIndex::resourcesForClip(std::uint32_t clipId) const
{
    std::vector<std::uint32_t> ids;
    const auto range = m_entries.get<ByClip>().equal_range(clipId);
    for (auto it = range.first; it != range.second; ++it)
        ids.push_back(it->resourceId);
    return ids;
}

void MediaResourceIndex::removeClip(std::uint32_t clipId)
{
    m_entries.get<ByClip>().erase(clipId);
}

} // namespace Vob
