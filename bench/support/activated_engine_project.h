// The engine bench project with what the project operations need installed as the application
// installs it: the usage capacity counts and the sampler mapping's rebuild report. They are
// installed before the engine is made and removed after it has gone.
#pragma once

#include "engine_bench_project.h"

#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/usage_capacity_counts.h"

#include "model/fixture_sampler_mapping.h"

class OperationsBenchServices
{
protected:
    OperationsBenchServices()
    {
        PendaxOperations::setCapacityCounts(&m_counts);
        FixtureSamplerMapping::setTimelineOperationsCollector(&m_collector);
    }
    ~OperationsBenchServices()
    {
        FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
        PendaxOperations::setCapacityCounts(nullptr);
    }

private:
    UsageCapacityCounts m_counts;
    PendaxTimelineOperationsCollector m_collector;
};

// The services base comes first, so it is made before the engine and goes after it.
class ActivatedEngineProject : private OperationsBenchServices, public EngineBenchProject
{
public:
    explicit ActivatedEngineProject(const ProjectSetUp& beforeActivation = {})
        : EngineBenchProject(beforeActivation)
    {
    }
};
