#include "commands/space_group_deletion.h"

#include "operations/fixture_sampler_operations.h"
#include "operations/group_member_removal.h"
#include "operations/timeline_clean_up_record.h"

#include "model/group.h"

#include "archive/object_access.h"

#include <set>

namespace {

constexpr std::size_t deletedPixelMatrixBits = 1830;

} // namespace

SpaceGroupDeletion::SpaceGroupDeletion(const bitvector& groupIds)
    : m_groupIds(PendaxOperations::groupMaskSize), m_pixelMatrixIds(deletedPixelMatrixBits)
{
    std::set<std::uint32_t> spaceGroups;
    for (const std::size_t id : Zelkor::setBitIds(groupIds)) {
        const auto group = Archive::findObject<Group>(Archive::ObjectId(id));
        if (!group || !group->isSpaceGroup())
            continue;
        spaceGroups.insert(std::uint32_t(id));
        Zelkor::setBit(m_groupIds, id, true);
        const std::uint32_t matrix = group->getPixelMatrixId();
        if (matrix != Archive::INVALID_OBJECT)
            Zelkor::setBit(m_pixelMatrixIds, matrix, true);
    }
    PendaxOperations::prepareGroupDeletion(spaceGroups, m_records);
}

void SpaceGroupDeletion::run(TimelineBuilder::OperationsMap& rebuilds)
{
    if (m_records.empty())
        return;
    TimelineCleanUpRecord cleanUp;
    PendaxOperations::deleteGroups(m_records, cleanUp, rebuilds);
    PendaxOperations::deletePixelMatrices(m_pixelMatrixIds);
    PendaxOperations::deleteFixtureSamplers(m_pixelMatrixIds);
    m_records.clear();
}
