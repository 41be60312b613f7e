// Project deactivation: the 37 detach steps, the runtime stop and the wait for the frame-array
// build.
#include "appengine/tovik_app_engine.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/gui_features_manager.h"
#include "appengine/patch_usage.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/space_group_cache.h"
#include "appengine/touch_theme_access.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/universe_name_cache.h"

#include "output/live_output_manager.h"
#include "output/patch_cache.h"
#include "output/universe_model.h"

#include "build/build_task.h"
#include "build/frame_array_file_table.h"

#include "programming/presets/tovik_preset_library.h"

#include "components/lx_engine/playback/media_meta_data_provider.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/kinet_power_supply_library.h"

#include "scheduling/astronomical_event_calculator.h"

#include "zelkor_core/progress_handler.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <vector>

void TovikAppEngine::deactivateProject(ProgressHandler& progress)
{
    const auto detachAll = [this](int step, std::initializer_list<int> members) {
        for (const int member : members)
            if (EngineService* s = service(member))
                s->detach(step);
    };

    std::vector<std::function<void()>> steps;
    steps.reserve(37);
    steps.emplace_back([&detachAll] { detachAll(1, {49}); });
    steps.emplace_back([this] { m_contextManager->setContext(0); });
    steps.emplace_back([&detachAll] { detachAll(3, {87}); });
    // 4: the main window leaves its project view, then the helper actions hide.
    steps.emplace_back([&detachAll] { detachAll(4, {98, 73}); });
    steps.emplace_back([&detachAll] { detachAll(5, {19}); });
    steps.emplace_back([this] { m_stateMachine->closeProject(); });
    steps.emplace_back([&detachAll] { detachAll(7, {23}); });
    // 8: canvas: plan scene, plan feedback, visibility masks.
    steps.emplace_back([&detachAll] { detachAll(8, {92, 90, 88}); });
    steps.emplace_back([this] { m_nextSpaceColourIndex = 0; });
    // 10: editors.
    steps.emplace_back([this, &detachAll] {
        m_presetLibrary->removeProjectTemplates();
        detachAll(10, {74, 77, 86});
    });
    // 11: property models, then the fixture sampler's.
    steps.emplace_back([&detachAll] { detachAll(11, {34, 35, 37, 39}); });
    steps.emplace_back([this] { m_mediaMetaDataProvider->clear(); });
    steps.emplace_back([&detachAll] { detachAll(13, {57}); });
    steps.emplace_back([&detachAll] { detachAll(14, {59}); });
    steps.emplace_back([&detachAll] { detachAll(15, {24}); });
    steps.emplace_back([&detachAll] { detachAll(16, {62}); });
    steps.emplace_back([&detachAll] { detachAll(17, {64}); });
    steps.emplace_back([&detachAll] { detachAll(18, {56}); });
    steps.emplace_back([&detachAll] { detachAll(19, {54, 53}); });
    steps.emplace_back([&detachAll] { detachAll(20, {65, 69}); });
    steps.emplace_back([&detachAll] { detachAll(21, {43}); });
    steps.emplace_back([this] { m_astronomicalEventCalculator->reset(); });
    steps.emplace_back([&detachAll] { detachAll(23, {63}); });
    // 24: the address list, then the node controller's.
    steps.emplace_back([&detachAll] { detachAll(24, {42, 28}); });
    // 25: patch.
    steps.emplace_back([this, &detachAll] {
        PatchCache::instance()->deactivateProject();
        m_patchUsage->reset();
        detachAll(25, {61});
        m_universeModel->deactivateProject();
        m_universeNameCache->deactivateProject();
    });
    steps.emplace_back([&detachAll] { detachAll(26, {25}); });
    steps.emplace_back([this] {
        if (m_liveOutputManager)
            m_liveOutputManager->deactivateProject();
    });
    steps.emplace_back([&detachAll] { detachAll(28, {29}); });
    steps.emplace_back([&detachAll] { detachAll(29, {60}); });
    steps.emplace_back([this, &detachAll] {
        m_spaceGroupCache->clear();
        detachAll(30, {22});
    });
    steps.emplace_back([this] { stopRuntime(); });
    steps.emplace_back([this] { m_guiFeaturesManager->reset(); });
    steps.emplace_back([&detachAll] { detachAll(33, {31}); });
    // 34: the theme list clears, the theme library loses the project folder.
    steps.emplace_back([this, &detachAll] {
        detachAll(34, {8});
        if (auto* themes = serviceAs<TouchThemeAccess>(7))
            themes->setWorkingFolder(QString());
        detachAll(34, {7});
    });
    // 35: KiNET.
    steps.emplace_back([this, &detachAll] {
        m_kinetPowerSupplyModel->clear();
        detachAll(35, {6});
        m_kinetPowerSupplyLibrary->removeProjectTypes();
    });
    steps.emplace_back([this] { m_fixtureLibrary->deactivateProject(); });
    steps.emplace_back([&detachAll] { detachAll(37, {20}); });

    try {
        runProgressSteps(&progress, steps);
    } catch (...) {
        steps.clear();
        // The project goes whatever failed: no runtime may be left running for it.
        m_activeProject = nullptr;
        m_projectFolder.clear();
        stopRuntimeAfterFailure();
        throw;
    }
    steps.clear();
    m_activeProject = nullptr;
    m_projectFolder.clear();
}

void TovikAppEngine::stopRuntime()
{
    // Every part is stopped even when one before it fails: a thread left running would refuse
    // the next project. The first failure is reported once all have been tried.
    std::exception_ptr failure;
    const auto attempt = [&failure](const std::function<void()>& part) {
        try {
            part();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    };
    attempt([this] {
        if (EngineService* scripts = service(EngineServiceFactories::ScriptRuntime))
            scripts->detach(31);
    });
    attempt([] {
        PlaybackAPI::stopEngine();
        PlaybackAPI::unloadProject();
    });
    // The playback engine outlives this engine and its runtime services.
    PlaybackEngine& playback = PlaybackEngine::get();
    playback.setTriggerManager(nullptr);
    playback.setIoModuleRuntime(nullptr);
    attempt([this] {
        if (EngineService* triggers = service(EngineServiceFactories::TriggerRuntime))
            triggers->detach(31);
    });
    attempt([this] {
        if (EngineService* ioModules = service(EngineServiceFactories::IoModuleRuntime))
            ioModules->detach(31);
    });
    attempt([] { clearFrameArrayFileTable(false); });
    attempt([this] {
        if (m_simulationController)
            m_simulationController->resetForDeactivatedProject();
    });
    m_runtimeStarted = false;
    if (failure)
        std::rethrow_exception(failure);
}

void TovikAppEngine::stopRuntimeAfterFailure() noexcept
{
    if (!m_runtimeStarted)
        return;
    try {
        stopRuntime();
    } catch (...) {
        // The step's own failure is the one reported.
    }
}

void TovikAppEngine::waitForBackgroundTasks(ProgressHandler& progress)
{
    progress.setText(tr("Waiting for background tasks to finish..."));
    BuildTask::waitForBuildsWithProgress(progress);
}
