// Project activation: the 32 attach steps, the runtime start, the background work started after
// them, the folder hook and the preparation of a loaded project.
#include "appengine/tovik_app_engine.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/gui_features_manager.h"
#include "appengine/io_module_certificate.h"
#include "appengine/patch_usage.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/space_group_cache.h"
#include "appengine/start_walkthrough_event.h"
#include "appengine/touch_theme_access.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/universe_name_cache.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/shown_walkthrough_store.h"

#include "output/live_output_manager.h"
#include "output/patch_cache.h"
#include "output/universe_model.h"

#include "build/build_task.h"

#include "programming/presets/tovik_preset_library.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/media_meta_data_provider.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/kinet_power_supply_library.h"

#include "project/application_resources.h"
#include "project/pendax_project_resource_manager.h"
#include "project/pendax_tessaro_project.h"

#include "model/fixture_sampler_mapping.h"
#include "model/function.h"
#include "model/integrations/integration_property_library.h"
#include "model/programming/timeline.h"
#include "model/project_provenance.h"
#include "model/touch_station.h"

#include "scheduling/astronomical_event_calculator.h"

#include "archive/edit_iterator.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "zelkor_core/progress_handler.h"
#include "zelkor_core/versioned_settings.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The introductory tour offered when a project without provenance opens.
const QUuid introWalkthroughId(QStringLiteral("{9D1F2A2D-F578-429B-8C94-90E72396DBF6}"));
// The member that makes the interaction engine.
constexpr int integrationEngineMember = 95;

} // namespace

void TovikAppEngine::prepareLoadedProject(PendaxTessaroProject& project)
{
    auto data = std::make_unique<PendaxEditorProject::InitialisationData>();
    const int dbId = project.databaseId();
    // The timelines' activation check builds their time index and records the full rebuild of
    // each; it runs inside the caller's post-load transaction, else in one of its own.
    TimelineRepairs repairs;
    if (Archive::isEditing(dbId)) {
        checkTimelines(dbId, data->timelineRebuilds, repairs);
    } else {
        Archive::EditTransaction transaction(dbId);
        checkTimelines(dbId, data->timelineRebuilds, repairs);
        transaction.commit();
    }
    project.setInitialisationData(std::move(data));
}

void TovikAppEngine::activateProject(PendaxTessaroProject& project, const QString& projectFolder,
                                     ProgressHandler& progress)
{
    if (m_activeProject || m_runtimeStarted)
        throw std::logic_error("TovikAppEngine::activateProject: a project is attached already");

    EngineProjectContext context;
    context.project = &project;
    context.projectFolder = projectFolder;
    context.dbId = project.databaseId();
    const int dbId = context.dbId;

    const auto attachAll = [this, &context](int step, std::initializer_list<int> members) {
        for (const int member : members)
            if (EngineService* s = service(member))
                s->attach(step, context);
    };

    std::vector<std::function<void()>> steps;
    steps.reserve(32);
    // 1-2: the libraries take in the project's fixture models and power-supply types.
    steps.emplace_back([this] { m_fixtureLibrary->activateProject(); });
    steps.emplace_back([this] { m_kinetPowerSupplyLibrary->addProjectTypes(); });
    // 3: themes: the library is pointed at the project's and the installed themes and attached,
    // the theme list refills, then the stations' themes are checked against the library.
    steps.emplace_back([this, &project, &attachAll, projectFolder] {
        if (auto* themes = serviceAs<TouchThemeAccess>(7)) {
            themes->setWorkingFolder(projectFolder);
            themes->setSearchFolders({applicationThemesFolder()});
        }
        attachAll(3, {7, 8});
        replaceMissingStationThemes(project);
    });
    // 4: usage and the project's derived singletons, in one transaction.
    steps.emplace_back([this, &project, &attachAll, projectFolder, dbId] {
        Archive::EditTransaction transaction(dbId);
        UsageTracker::activateProject();
        registerFunctionUsage(project);
        m_presetLibrary->ensurePresetTemplateIds();
        if (Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(
                IntegrationPropertyLibrary::fixedId, dbId))
            if (auto library = Archive::ObjectPtr<IntegrationPropertyLibrary>::edit(
                    IntegrationPropertyLibrary::fixedId, dbId))
                library->rebuild(dbId);
        attachAll(4, {31});
        if (Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
                PendaxProjectResourceManager::fixedId, dbId))
            if (auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
                    PendaxProjectResourceManager::fixedId, dbId))
                resources->activate(projectFolder, dbId);
        FixtureSamplerMapping::updateAll();
        transaction.commit();
    });
    steps.emplace_back([this] { m_guiFeaturesManager->activate(); });
    steps.emplace_back([this, &project, projectFolder] { startRuntime(project, projectFolder); });
    steps.emplace_back([this, &attachAll] {
        m_spaceGroupCache->rebuild();
        attachAll(7, {22});
    });
    steps.emplace_back([&attachAll] { attachAll(8, {60}); });
    steps.emplace_back([this] {
        if (m_liveOutputManager)
            m_liveOutputManager->activateProject();
    });
    // 10: patch.
    steps.emplace_back([this] {
        m_universeNameCache->activateProject();
        PatchCache::instance()->activateProject();
        m_patchUsage->refresh();
        m_universeModel->activateProject();
        m_kinetPowerSupplyModel->reset();
    });
    // 11: the node controller, then the direct-connect address list.
    steps.emplace_back([&attachAll] { attachAll(11, {28, 42}); });
    steps.emplace_back([&attachAll] { attachAll(12, {45}); });
    steps.emplace_back(
        [this, dbId] { m_astronomicalEventCalculator->setLocationFromProject(dbId); });
    steps.emplace_back([&attachAll] { attachAll(14, {63}); });
    steps.emplace_back([&attachAll] { attachAll(15, {43}); });
    steps.emplace_back([&attachAll] { attachAll(16, {65, 69}); });
    steps.emplace_back([&attachAll] { attachAll(17, {53, 54}); });
    steps.emplace_back([&attachAll] { attachAll(18, {56}); });
    steps.emplace_back([&attachAll] { attachAll(19, {64}); });
    steps.emplace_back([&attachAll] { attachAll(20, {62}); });
    steps.emplace_back([&attachAll] { attachAll(21, {24}); });
    steps.emplace_back([&attachAll] { attachAll(22, {59}); });
    steps.emplace_back([&attachAll] { attachAll(23, {57}); });
    // 24: canvas: visibility masks, plan feedback, plan scene.
    steps.emplace_back([&attachAll] { attachAll(24, {88, 90, 92}); });
    steps.emplace_back(
        [this, projectFolder] { m_mediaMetaDataProvider->setProjectFolder(projectFolder); });
    steps.emplace_back([&attachAll] { attachAll(26, {44}); });
    // 27: property models.
    steps.emplace_back([&attachAll] { attachAll(27, {34, 35, 36, 37, 38, 80, 48}); });
    // 28: editors: the preset library, the programming editor, the scene editor, the painter.
    steps.emplace_back([this, &attachAll] {
        m_presetLibrary->addProjectTemplates();
        attachAll(28, {74, 77, 86});
    });
    steps.emplace_back([this] { m_stateMachine->openProject(); });
    steps.emplace_back([&attachAll] { attachAll(30, {19}); });
    // 31: helper actions, then the main window's project view.
    steps.emplace_back([&attachAll] { attachAll(31, {73, 98}); });
    steps.emplace_back([&attachAll] { attachAll(32, {49}); });

    try {
        runProgressSteps(&progress, steps);
    } catch (...) {
        steps.clear();
        // A runtime started by the failed activation would refuse the next start.
        stopRuntimeAfterFailure();
        throw;
    }
    steps.clear();
    m_activeProject = &project;
    m_projectFolder = projectFolder;

    BuildTask::startPool(projectFolder);
    BuildTask::purgeAndResume();

    if (std::shared_ptr<PendaxEditorProject::InitialisationData> data =
            project.takeInitialisationData()) {
        // Queued once the activation has returned; the record goes with the timer's callable.
        QTimer::singleShot(0, [data] { BuildTask::queueRebuilds(data->timelineRebuilds); });
    }

    offerIntroWalkthrough(project);
}

void TovikAppEngine::setUpThemes(const QString& projectFolder)
{
    if (auto* themes = serviceAs<TouchThemeAccess>(7)) {
        themes->setWorkingFolder(projectFolder);
        themes->setSearchFolders({applicationThemesFolder()});
    }
    // The theme list refills its rows from the library.
    if (EngineService* model = service(8))
        model->setProjectFolder(projectFolder);
}

void TovikAppEngine::replaceMissingStationThemes(PendaxTessaroProject& project)
{
    // Without the library there is nothing to judge the themes by: they stay as they are.
    const auto* themes = serviceAs<TouchThemeAccess>(7);
    if (!themes)
        return;
    const int dbId = project.databaseId();
    Archive::EditTransaction transaction(dbId);
    bool changed = false;
    for (Archive::EditIterator<TouchStation> stations(dbId); stations.next();) {
        const QUuid current = stations.get()->getTheme().first;
        if (themes->contains(current))
            continue;
        // The default theme with its own revision (-1 when the library is empty).
        const QUuid fallback = themes->defaultThemeId();
        const int revision = themes->revision(fallback);
        if (auto station = stations.edit()) {
            station->setTheme({fallback, static_cast<unsigned int>(revision)});
            changed = true;
        }
    }
    if (changed)
        transaction.commit();
}

void TovikAppEngine::registerFunctionUsage(PendaxTessaroProject& project)
{
    for (Archive::ObjectIterator<Function> functions(project.databaseId()); functions.next();) {
        const int index = m_fixtureLibrary->functionIndex(functions.get()->name());
        if (index != -1)
            UsageTracker::setFunctionMapping(std::uint32_t(index), functions.id());
    }
}

void TovikAppEngine::startRuntime(PendaxTessaroProject& project, const QString& projectFolder)
{
    EngineProjectContext context;
    context.project = &project;
    context.projectFolder = projectFolder;
    context.dbId = project.databaseId();

    // From here on a failure stops what was started.
    m_runtimeStarted = true;
    EngineService* triggers = service(EngineServiceFactories::TriggerRuntime);
    EngineService* scripts = service(EngineServiceFactories::ScriptRuntime);
    EngineService* ioModules = service(EngineServiceFactories::IoModuleRuntime);
    if (triggers)
        triggers->attach(6, context);

    // The interaction engine comes first, so that loading registers the endpoints with it.
    PlaybackEngine& playback = PlaybackEngine::get();
    bool integrated = false;
    if (EngineService* integrations = service(integrationEngineMember)) {
        if (std::unique_ptr<AbstractIntegrationEngine> engine =
                integrations->takeIntegrationEngine()) {
            playback.setIntegrationEngine(std::move(engine));
            integrated = true;
        }
    }
    PlaybackAPI::loadProject(-1, projectFolder, false);
    if (triggers && triggers->triggerManager())
        playback.setTriggerManager(triggers->triggerManager());
    if (ioModules && ioModules->ioModuleRuntime())
        playback.setIoModuleRuntime(ioModules->ioModuleRuntime());
    for (EngineService* runtime : {triggers, scripts, ioModules}) {
        if (!runtime || integrated)
            continue;
        if (std::unique_ptr<AbstractIntegrationEngine> integrations =
                runtime->takeIntegrationEngine()) {
            playback.setIntegrationEngine(std::move(integrations));
            break;
        }
    }
    PlaybackAPI::loadIntegrations();
    PlaybackAPI::startEngine();

    if (scripts)
        scripts->attach(6, context);
    if (ioModules) {
        context.ioModulesFolder = projectFolder + QStringLiteral("/io_modules");
        context.certificateFile = IoModuleCertificate::fileFor(
            projectFolder, IoModuleCertificate::defaultInstallationFolder());
        ioModules->attach(6, context);
    }
    if (m_simulationController)
        m_simulationController->resetForActivatedProject();
}

void TovikAppEngine::offerIntroWalkthrough(PendaxTessaroProject& project)
{
    const auto provenance = Archive::ConstObjectPtr<ProjectProvenance>::find(
        ProjectProvenance::singletonId, project.databaseId());
    if (provenance && !provenance->records().empty())
        return;
    if (m_shownWalkthroughs->isSeen(introWalkthroughId))
        return;
    QCoreApplication::postEvent(this, new StartWalkthroughEvent(introWalkthroughId));
}

void TovikAppEngine::setProjectFolder(bool folderSet, const QString& folder)
{
    if (folderSet) {
        if (EngineService* ioModules = service(EngineServiceFactories::IoModuleRuntime))
            ioModules->setProjectFolder(folder + QStringLiteral("/io_modules"));
        PlaybackAPI::setProjectFolder(folder);
        BuildTask::startPool(folder);
        if (m_liveOutputManager)
            m_liveOutputManager->refreshAvailability();
        // The controller property model refreshes for the new folder.
        if (EngineService* controllerProperties = service(37))
            controllerProperties->setProjectFolder(folder);
        setUpThemes(folder);
        if (m_activeProject)
            m_projectFolder = folder;
    }
    BuildTask::purgeAndResume();
}
