// The active scene of one space as an interaction input: the space engine reports the scene it
// plays (-1 for none) and the source hands it on as a scene id once per change.
#pragma once

#include "integrations/cached_value_integration_source.h"

#include <cstdint>

class ActiveSceneSource : public CachedValueIntegrationSource<std::uint32_t>
{
public:
    explicit ActiveSceneSource(std::uint32_t spaceId);

    void describe(std::uint32_t sceneId, QStringList& log) override;
    IntegrationValue makeValue(std::uint32_t sceneId) override;
};
