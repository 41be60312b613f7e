#include "commands/after_group_contents_change.h"

#include "operations/timeline_rebuild_collection.h"

#include "model/fixture_sampler_mapping.h"

void afterGroupContentsChange(std::uint32_t groupId, TimelineBuilder::OperationsMap& rebuilds)
{
    PendaxOperations::collectGroupTreeOperations(groupId, rebuilds);
    // Only a space group has a sampler; the mapping ignores every other group.
    FixtureSamplerMapping::updateGroupSampler(groupId, rebuilds);
}
