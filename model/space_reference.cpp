#include "model/space_reference.h"

Archive::ConstObjectPtr<Space> findSpaceByNumber(std::int32_t spaceId, int dbId)
{
    if (spaceId < 0)
        return {};
    return Archive::ConstObjectPtr<Space>::findCurrent(std::uint32_t(spaceId), dbId);
}

void SpaceReference::setNumber(std::int32_t id)
{
    spaceId = id;
    space = findSpaceByNumber(id);
}

SpaceReference& SpaceReference::moveToParent()
{
    setNumber(space ? std::int32_t(space->getLocation().spaceId) : -1);
    return *this;
}

SpaceReference SpaceReference::postMoveToParent()
{
    SpaceReference before = *this;
    moveToParent();
    return before;
}
