// What the program installs around its application object, for as long as it lives: the kit's
// and the fixture library's resource bundles; the engine's theme, length strategy, undo manager
// and project profile model; the project operations' usage counts from the usage records; the
// sampler mapping's usage records through the usage tracker and its report of timeline rebuilds
// through the operations; the operations' timeline rebuilds through the build queue; the station
// operations' remote-device codes from the station catalogue; a new project's tag sets and Off
// scenes through the operations; and the fixture template previews on the plan canvas's preview
// scene. Undone in reverse when it goes: what was installed before (nothing in the program; the
// test programs' own operations) is put back.
#pragma once

#include "appengine/engine_service_factories.h"

#include <memory>
#include <vector>

class CapacityCounts;
class FixtureSamplerUsageAccess;
class NewProjectOperations;
class PendaxTimelineOperationsCollector;
class ScheduleBuilderAccess;
class TimelineOperationsCollector;
class TovikNewProjectOperations;
class UsageCapacityCounts;
class UsageTrackerSamplerAccess;
namespace TovikOperations {
class ScheduleBuilderService;
}
namespace PendaxOperations {
class IntegrationBindingCleanUp;
class IntegrationBindingCleanUpService;
}

class ProgramServices
{
public:
    ProgramServices();
    ~ProgramServices();
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

private:
    std::unique_ptr<UsageCapacityCounts> m_capacityCounts;
    std::unique_ptr<UsageTrackerSamplerAccess> m_samplerUsage;
    std::unique_ptr<PendaxTimelineOperationsCollector> m_timelineCollector;
    std::unique_ptr<TovikNewProjectOperations> m_newProjectOperations;
    std::unique_ptr<TovikOperations::ScheduleBuilderService> m_scheduleBuilder;
    std::unique_ptr<PendaxOperations::IntegrationBindingCleanUpService> m_bindingCleanUp;

    // The engine's service factories as they were, by member number.
    std::vector<EngineServiceFactories::Factory> m_previousFactories;
    CapacityCounts* m_previousCapacityCounts = nullptr;
    const FixtureSamplerUsageAccess* m_previousSamplerUsage = nullptr;
    TimelineOperationsCollector* m_previousTimelineCollector = nullptr;
    NewProjectOperations* m_previousNewProjectOperations = nullptr;
    ScheduleBuilderAccess* m_previousScheduleBuilder = nullptr;
    PendaxOperations::IntegrationBindingCleanUp* m_previousBindingCleanUp = nullptr;
};
