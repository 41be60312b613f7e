#include "integrations/space_integration_endpoints.h"

#include "integrations/active_scene_sink.h"
#include "integrations/active_scene_source.h"
#include "integrations/space_intensity_master_sink.h"
#include "integrations/space_intensity_master_source.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"

SpaceIntegrationEndpoints::SpaceIntegrationEndpoints(AbstractIntegrationEngine& engine,
                                                     std::uint32_t spaceId)
    : m_engine(engine), m_sceneSource(std::make_shared<ActiveSceneSource>(spaceId)),
      m_sceneSink(std::make_shared<ActiveSceneSink>(spaceId)),
      m_masterSource(std::make_shared<SpaceIntensityMasterSource>(spaceId)),
      m_masterSink(std::make_shared<SpaceIntensityMasterSink>(spaceId))
{
    m_engine.addSource(m_sceneSource);
    m_engine.addSink(m_sceneSink);
    m_engine.addSource(m_masterSource);
    m_engine.addSink(m_masterSink);
}

SpaceIntegrationEndpoints::~SpaceIntegrationEndpoints()
{
    m_engine.removeSource(m_sceneSource);
    m_engine.removeSink(m_sceneSink);
    m_engine.removeSource(m_masterSource);
    m_engine.removeSink(m_masterSink);
}

void SpaceIntegrationEndpoints::setActiveScene(std::int32_t sceneId)
{
    m_sceneSource->setValue(std::uint32_t(sceneId));
}

void SpaceIntegrationEndpoints::intensityMasterChanged()
{
    m_masterSource->markChanged();
}
