// Which space a set of scenes shares: used to choose the space a scene list starts filtered to.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

namespace PendaxOperations {

struct CommonSpace
{
    // 0: no scene of the set exists; 1: the scenes lie in different spaces; 2: all in spaceId.
    int state = 0;
    std::uint32_t spaceId = 0xFFFFFFFFu;
};

// The space of each existing scene's location, as the calling thread sees the project.
CommonSpace commonSpaceOfScenes(const bitvector& sceneIds);

} // namespace PendaxOperations
