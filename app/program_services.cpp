#include "app/program_services.h"
#include "app/tovik_app.h"

#include "property_models/panels/property_panels.h"
#include "property_models/property_model_engine_services.h"

#include "models/item_model_engine_services.h"
#include "models/tags/engine_tag_model.h"
#include "network/node_controller_service.h"

#include "cloud/tovik_cloud_facade.h"

#include "patch/patch_engine_services.h"

#include "browser/browser_panels.h"

#include "commands/operations/schedule_builder_service.h"
#include "commands/operations/schedule_operations.h"
#include "commands/operations/tovik_new_project_operations.h"
#include "commands/undo_engine_services.h"

#include "helpers/about_documents_service.h"
#include "helpers/cloud/cloud_helper_runners.h"
#include "helpers/dali_discovery_runner.h"
#include "helpers/device_helper_runners.h"
#include "helpers/helper_launch_actions_service.h"
#include "helpers/suggestion_engine_services.h"
#include "helpers/touch_station/touch_station_helpers.h"

#include "widgets/home/home_widget.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/scene/timeline/timeline_panels.h"

#include "editor/editor_engine_services.h"

#include "integrations/integration_engine_services.h"

#include "script/script_runtime_service.h"

#include "io/trigger_runtime_service.h"

#include "io_modules/io_module_runtime_service.h"

#include "operations/integration_binding_clean_up_service.h"
#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/station_operations.h"
#include "operations/timeline_rebuild_queue.h"
#include "operations/usage_capacity_counts.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/dali_controller_service.h"
#include "appengine/location_list_services.h"
#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/style_hooks.h"
#include "appengine/usage_tracker_sampler_access.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_library.h"

#include "touch/appengine/touch_engine_services.h"
#include "widgets/stations/station_simulation_manager.h"

#include "plan/fixture_template_preview_scene.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "build/build_task.h"

#include "fixture_library/fixture_library_resources.h"
#include "fixture_library/fixture_template_builder.h"

#include "model/fixture_sampler_mapping.h"

#include "scheduling/astronomical_event_calculator.h"

#include "zelkor_widgets/kit_resources.h"

#include "widgets/home_page_factory.h"
#include "widgets/style_engine_services.h"

namespace {

// The suggestions offer a walkthrough while the engine's walkthrough library lists it enabled.
QAbstractItemModel* engineWalkthroughModel(TovikAppEngine& engine)
{
    return engineWalkthroughLibrary(engine);
}

} // namespace

ProgramServices::ProgramServices()
    : m_capacityCounts(std::make_unique<UsageCapacityCounts>()),
      m_samplerUsage(std::make_unique<UsageTrackerSamplerAccess>()),
      m_timelineCollector(std::make_unique<PendaxTimelineOperationsCollector>()),
      m_newProjectOperations(std::make_unique<TovikNewProjectOperations>()),
      m_scheduleBuilder(std::make_unique<TovikOperations::ScheduleBuilderService>()),
      m_bindingCleanUp(std::make_unique<PendaxOperations::IntegrationBindingCleanUpService>())
{
    for (int member = 0; member <= EngineServiceFactories::IoModuleRuntime; ++member)
        m_previousFactories.push_back(EngineServiceFactories::get(member));
    registerKitResources();
    registerFixtureLibraryResources();
    m_previousCapacityCounts = PendaxOperations::capacityCounts();
    PendaxOperations::setCapacityCounts(m_capacityCounts.get());
    m_previousSamplerUsage = FixtureSamplerMapping::setUsage(m_samplerUsage.get());
    m_previousTimelineCollector =
        FixtureSamplerMapping::setTimelineOperationsCollector(m_timelineCollector.get());
    PendaxOperations::setTimelineRebuildQueue(
        [](TimelineBuilder::OperationsMap& rebuilds) { BuildTask::queueRebuilds(rebuilds); });
    PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
    m_previousNewProjectOperations = NewProjectOperations::instance();
    NewProjectOperations::setInstance(m_newProjectOperations.get());
    m_previousScheduleBuilder = ScheduleBuilderAccess::instance();
    ScheduleBuilderAccess::setInstance(m_scheduleBuilder.get());
    // The schedule edits resolve sun times at the project's site, placed anew for each edit.
    TovikOperations::setSiteSunTimesFactory([] {
        auto calculator = std::make_unique<AstronomicalEventCalculator>();
        calculator->setLocationFromProject();
        return std::unique_ptr<Scheduling::AstronomicalTimeSource>(std::move(calculator));
    });
    m_previousBindingCleanUp = PendaxOperations::IntegrationBindingCleanUp::instance();
    PendaxOperations::IntegrationBindingCleanUp::setInstance(m_bindingCleanUp.get());
    FixtureTemplateBuilder::setPreviewSceneFactory(&FixtureTemplatePreviewScene::create);
    registerStyleEngineServices();
    registerSelectionEngineServices();
    registerEditorEngineServices();
    registerSceneEditorEngineServices();
    registerTimelineEngineServices();
    registerUndoEngineServices();
    registerPropertyModelEngineServices();
    registerItemModelEngineServices();
    registerNodeControllerEngineServices();
    registerDaliEngineServices();
    registerCloudEngineServices();
    registerTagEngineServices();
    registerPatchEngineServices();
    registerPropertyPanels();
    registerBrowserPanels();
    registerTimelinePanels();
    StyleHooks::installActionText(&setActionText);
    registerWalkthroughEngineServices();
    registerCanvasEngineServices();
    registerPlanEngineServices();
    registerPlanEditorEngineServices();
    registerSuggestionEngineServices(&engineWalkthroughModel);
    registerHelperLaunchActionsService();
    registerTouchEngineServices(&TovikApp::isDeveloperMode);
    registerStationSimulationServices();
    registerAboutDocumentsService();
    registerLocationListServices();
    registerHomePage();
    registerIntegrationEngineServices();
    registerTriggerRuntimeService();
    registerScriptRuntimeService();
    registerIoModuleRuntimeService();
    registerDeviceHelperRunners();
    registerDaliHelperRunners();
    registerTouchStationHelpers();
    registerCloudHelpers();
}

ProgramServices::~ProgramServices()
{
    removeCloudHelpers();
    removeDaliHelperRunners();
    removeTouchStationHelpers();
    removeDeviceHelperRunners();
    installHomePageFactory({});
    StyleHooks::installActionText({});
    FixtureTemplateBuilder::setPreviewSceneFactory(nullptr);
    PendaxOperations::IntegrationBindingCleanUp::setInstance(m_previousBindingCleanUp);
    TovikOperations::setSiteSunTimesFactory(nullptr);
    ScheduleBuilderAccess::setInstance(m_previousScheduleBuilder);
    NewProjectOperations::setInstance(m_previousNewProjectOperations);
    PendaxOperations::setTimelineRebuildQueue(nullptr);
    FixtureSamplerMapping::setTimelineOperationsCollector(m_previousTimelineCollector);
    FixtureSamplerMapping::setUsage(m_previousSamplerUsage);
    PendaxOperations::setCapacityCounts(m_previousCapacityCounts);
    for (int member = 0; member < int(m_previousFactories.size()); ++member)
        if (EngineServiceFactories::isServiceMember(member))
            EngineServiceFactories::set(member, m_previousFactories[std::size_t(member)]);
}
