// The display names of scenes (typed array 48) for scene pickers, cached per id.
#pragma once

#include "programming/presets/caching_name_lookup.h"

class SceneNameLookup : public CachingNameLookup
{
public:
    QString lookupName(unsigned int sceneId) const override;
};
