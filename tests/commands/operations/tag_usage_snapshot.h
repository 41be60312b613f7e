// The tag record of the usage records as the calling thread sees it, comparable as a whole, for
// the tag-set and open-period tests that compare what an operation wrote with a rebuild.
#pragma once

#include "appengine/usage_tracker.h"

#include <array>
#include <map>
#include <tuple>

namespace OperationsTest {

// The whole tag record.
struct TagUsageSnapshot
{
    FreeUserNumbers tagSetNumbers{1};
    FreeUserNumbersByParent tagNumbers;
    std::map<std::uint8_t, std::uint64_t> tagSetTypeCounts;
    std::map<std::uint32_t, std::uint32_t> tagSetOfTag;
    std::map<std::uint32_t, BitvectorMap> taggedObjects;
    BitvectorMap stationsWithSkinTag;
    std::array<std::int32_t, 7> dayOfWeekTags{};
    BitvectorMap eventsForTagLookup;

    auto tied() const
    {
        return std::tie(tagSetNumbers, tagNumbers, tagSetTypeCounts, tagSetOfTag, taggedObjects,
                        stationsWithSkinTag, dayOfWeekTags, eventsForTagLookup);
    }
    bool operator==(const TagUsageSnapshot& other) const { return tied() == other.tied(); }
};

inline TagUsageSnapshot snapshotTagUsage()
{
    const auto record = currentUsageRecord<TagUsage>(TagUsage::recordId);
    return {record->tagSetNumbers, record->tagNumbers,        record->tagSetTypeCounts,
            record->tagSetOfTag,   record->taggedObjects,     record->stationsWithSkinTag,
            record->dayOfWeekTags, record->eventsForTagLookup};
}

} // namespace OperationsTest
