// Member 95 of the application engine: hands the playback engine a new interaction engine each
// time the runtime starts, and owns the transform library for the engine's whole life.
#pragma once

#include "integrations/integration_transform_library.h"

#include "appengine/engine_service.h"

class IntegrationService : public EngineService
{
public:
    static constexpr int member = 95;

    std::unique_ptr<AbstractIntegrationEngine> takeIntegrationEngine() override;

    const IntegrationTransformLibrary& transformLibrary() const { return m_transformLibrary; }

private:
    IntegrationTransformLibrary m_transformLibrary;
};
