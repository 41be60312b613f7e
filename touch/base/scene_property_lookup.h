// What the schedule code asks of the scenes a touch station holds.
#pragma once

#include "touch/base/touch_ids.h"

#include <QString>

namespace Touch {

class ScenePropertyLookup
{
public:
    virtual ~ScenePropertyLookup() = default;
    // -1 for an unknown scene.
    virtual SpaceId sceneSpaceId(SceneId scene) const = 0;
    // Empty for an unknown scene.
    virtual QString sceneName(SceneId scene) const = 0;
};

} // namespace Touch
