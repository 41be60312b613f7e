// An index of the media resources of the second project model: each entry names a resource by
// its key and by its clip. Keys are unique (the first entry of a key stays); a clip lists its
// resources in the order they were added.
#pragma once

#include "model/programming/vob_media_resource_key.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <vector>

namespace Vob {

class MediaResource;

class MediaResourceIndex
{
public:
    struct Entry
    {
        MediaResourceKey key;
        std::uint32_t clipId;
        std::uint32_t resourceId; // object id of the media resource
    };

    // The resource of the key; 0xFFFFFFFF when there is none.
    std::uint32_t resourceFor(const MediaResourceKey& key) const;
    bool hasClip(std::uint32_t clipId) const;
    // Adds {key, clip id, object id} of the resource; nothing when its key is present.
    void add(const MediaResource& resource);
    void add(const MediaResourceKey& key, std::uint32_t resourceId, std::uint32_t clipId);
    // An absent key changes nothing.
    void setClip(const MediaResourceKey& key, std::uint32_t clipId);
    void removeKey(const MediaResourceKey& key);
    // In the order of addition.
    std::vector<std::uint32_t> resourcesForClip(std::uint32_t clipId) const;
    void removeClip(std::uint32_t clipId);

    std::size_t size() const { return m_entries.size(); }

private:
    struct ByKey
    {
    };
    struct ByClip
    {
    };
    using Entries = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<
                   boost::multi_index::ordered_unique<
                       boost::multi_index::tag<ByKey>,
                       boost::multi_index::member<Entry, MediaResourceKey, &Entry::key>>,
                   boost::multi_index::ordered_non_unique<
                       boost::multi_index::tag<ByClip>,
                       boost::multi_index::member<Entry, std::uint32_t, &Entry::clipId>>>>;

    Entries m_entries;
};

} // namespace Vob
