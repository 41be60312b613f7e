// The four interaction endpoints of one space that the playback engine plays: its active-scene
// and intensity-master sources and sinks. Construction registers them with the interaction
// engine (source, sink, source, sink); destruction unregisters them in the same order.
#pragma once

#include <cstdint>
#include <memory>

class AbstractIntegrationEngine;
class ActiveSceneSink;
class ActiveSceneSource;
class SpaceIntensityMasterSink;
class SpaceIntensityMasterSource;

class SpaceIntegrationEndpoints
{
public:
    SpaceIntegrationEndpoints(AbstractIntegrationEngine& engine, std::uint32_t spaceId);
    ~SpaceIntegrationEndpoints();
    SpaceIntegrationEndpoints(const SpaceIntegrationEndpoints&) = delete;
    SpaceIntegrationEndpoints& operator=(const SpaceIntegrationEndpoints&) = delete;

    // The scene the space plays now; -1 for none.
    void setActiveScene(std::int32_t sceneId);
    void intensityMasterChanged();

private:
    AbstractIntegrationEngine& m_engine;
    std::shared_ptr<ActiveSceneSource> m_sceneSource;
    std::shared_ptr<ActiveSceneSink> m_sceneSink;
    std::shared_ptr<SpaceIntensityMasterSource> m_masterSource;
    std::shared_ptr<SpaceIntensityMasterSink> m_masterSink;
};
