// Member 95 of the application engine: hands the playback engine a new interaction engine each
// time the runtime starts.
#pragma once

#include "appengine/engine_service.h"

class IntegrationService : public EngineService
{
public:
    static constexpr int member = 95;

    std::unique_ptr<AbstractIntegrationEngine> takeIntegrationEngine() override;
};
