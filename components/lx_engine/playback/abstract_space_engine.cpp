#include "components/lx_engine/playback/abstract_space_engine.h"

SpaceState AbstractSpaceEngine::getSpaceState(int) const
{
    return SpaceState();
}

std::int32_t AbstractSpaceEngine::getOffScene(int) const
{
    return -1;
}

std::vector<std::uint32_t> AbstractSpaceEngine::getChildSceneIds(int) const
{
    return {};
}

std::vector<std::uint32_t> AbstractSpaceEngine::getChildGroupIds(int) const
{
    return {};
}

bitvector AbstractSpaceEngine::getChildSpaces(int) const
{
    return bitvector(spaceCount);
}

std::int32_t AbstractSpaceEngine::spaceIdOfNumber(std::uint32_t) const
{
    return -1;
}

std::int32_t AbstractSpaceEngine::sceneIdOfNumber(std::uint32_t) const
{
    return -1;
}

std::int32_t AbstractSpaceEngine::tagSetIdOfNumber(std::uint32_t) const
{
    return -1;
}

std::int32_t AbstractSpaceEngine::tagIdOfNumbers(std::uint32_t, std::uint32_t) const
{
    return -1;
}

const std::vector<std::uint32_t>& AbstractSpaceEngine::emptyIdList()
{
    static const std::vector<std::uint32_t> none;
    return none;
}
