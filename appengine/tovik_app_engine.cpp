#include "appengine/tovik_app_engine.h"

#include "appengine/announcement_database.h"
#include "appengine/engine_mode_state_host.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/engine_simulation_host.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/gui_features_manager.h"
#include "appengine/help_center.h"
#include "appengine/live_output_manager_link.h"
#include "appengine/node_beacon_access.h"
#include "appengine/online_notification_monitor.h"
#include "appengine/patch_usage.h"
#include "appengine/selected_node_beacon.h"
#include "appengine/selection_manager_access.h"
#include "appengine/simulation/scene_state_monitor_link.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/time_cursor_access.h"
#include "appengine/space_group_cache.h"
#include "appengine/station_library.h"
#include "appengine/theme_icon_hook.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/universe_name_cache.h"
#include "appengine/walkthrough/shown_walkthrough_store.h"

#include "output/live_output_manager.h"
#include "output/live_output_node_access.h"
#include "output/live_output_node_watch.h"
#include "output/output_drivers.h"
#include "output/patch_cache.h"
#include "output/patch_highlight_source.h"
#include "output/scene_state_monitor.h"
#include "output/universe_model.h"

#include "build/build_task.h"
#include "build/element_frame_builds.h"
#include "build/timeline_compilation.h"

#include "programming/presets/tovik_preset_library.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/kinet_power_supply_library.h"
#include "fixture_library/online_fixture_library.h"

#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/engine_play_element_factory.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/hue_components.h"
#include "components/lx_engine/playback/media_meta_data_provider.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/schedule_suppressed_change_event.h"
#include "components/lx_engine/playback/space_override_change_event.h"
#include "components/lx_engine/playback/space_states_change_event.h"

#include "model/object_display_names.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "project/application_resources.h"

#include "scheduling/astronomical_event_calculator.h"

#include "zelkor_core/multiple_annotated_message_handler.h"
#include "zelkor_core/versioned_settings.h"

#include <QStandardPaths>
#include <QSvgRenderer>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Member numbers of the construction table that the engine itself calls by name.
enum Member : int {
    PreferencesMember = 1,
    ThemeMember = 2,
    FixtureLibraryErrorsMember = 3,
    KinetPowerSupplyLibraryMember = 5,
    AnnouncementDatabaseMember = 9,
    AstronomicalEventCalculatorMember = 11,
    HelpCenterMember = 12,
    GuiFeaturesManagerMember = 13,
    StateMachineMember = 14,
    ContextManagerMember = 15,
    VersionedSettingsMember = 18,
    SpaceGroupCacheMember = 21,
    UniverseNameCacheMember = 26,
    PatchUsageMember = 27,
    WalkthroughExecutorMember = 16,
    NodeControllerMember = 28,
    FixturePainterMember = 32,
    SceneStateMonitorMember = 33,
    SpacePropertyModelMember = 47,
    SelectionManagerMember = 49,
    MediaMetaDataProviderMember = 50,
    KinetPowerSupplyModelMember = 58,
    PatchModelMember = 61,
    UniverseModelMember = 67,
    TagSetSimulationProxyMember = 69,
    NodeBeaconMember = 70,
    SelectedNodeBeaconMember = 71,
    LiveOutputManagerMember = 72,
    HelperLaunchActionsMember = 73,
    TimeCursorMember = 75,
    PresetLibraryMember = 76,
    SceneEditorMember = 77,
    ScenePropertyModelMember = 80,
    SimulationControllerMember = 81,
    SpaceColourIndexMember = 82,
    StationPainterMember = 85,
    StationSimulationManagerMember = 87,
    PlanSceneMember = 92,
    TouchStationImagesMember = 93,
    OnlineNotificationMonitorMember = 96,
    MainWindowMember = 98,
    // The three real parts of member 3 (its fourth part, the errors model, is slot 3).
    FixtureLibraryPart = 300,
    OnlineFixtureLibraryPart = 301,
    StationLibraryPart = 302,
};

constexpr int lastTableMember = MainWindowMember;

// The touch-station images by device-type code, first code 111.
constexpr int firstTouchStationCode = 111;
const char* const touchStationImagePaths[] = {"vlrn:/images/gnv5.svg", "vlrn:/images/gnv8.svg",
                                              "vlrn:/images/zazo.svg"};

// The services, with the engine's own members between them, in the order a theme change
// reloads their icons; 0 marks a place of the engine's own members (see refreshThemeIcons).
constexpr int themeRefreshBefore[] = {35, 37, 38, 39, 40, 97, 41, 46, 80, 47, 48, 86};
constexpr int themeRefreshMiddle[] = {31, 94, 73};
constexpr int themeRefreshAfterLiveOutput[] = {92};
constexpr int themeRefreshAfterPreferences[] = {77};
constexpr int themeRefreshLast[] = {22, 24, 84};
constexpr int themeRefreshAfterStateMachine[] = {19, 20};

// The receivers of a selection change after the selected-node beacon, in order.
constexpr int selectionReceivers[] = {61, 92, 94, 38, 40, 41, 46, 80, 47, 48, 55, 74, 98};

// The members in declaration order (which decides destruction); slot numbers and real members
// interleave. The slots the table's declaration list does not name come last, so they are
// freed first: member 74 (the programming editor, kept by its class; only its slot is freed)
// and the three runtimes.
constexpr int declarationOrder[] = {
    MainWindowMember, FixtureLibraryPart, 95, 30, OnlineFixtureLibraryPart, StationLibraryPart, 7,
    // the models
    34, 35, 36, 37, 42, 38, 39, 40, 41, 43, 44, 45, 46, 80, 47, 48, 51, 52, 3, 53, 54, 68, 55, 56,
    57, 97, 58, 59, 60, 61, 62, 24, 64, 65, 69, 8, 66, 67,
    // the services
    10, 9, 11, 31, 15, 29, 79, 32, 94, 25, 21, 13, 12, 73, 23, 5, 6, 4, 72, 50, 70, 28, 96, 27, 90,
    88, 93, 76, 92, 91, 1, 49, 77, 83, 33, 63, 71, 81, 89, 82, 78, 22, 84, 85, 14, 2, 20, 87, 19,
    75, 86, 26, 16, 17, 18,
    // the slots the table does not list
    74, EngineServiceFactories::TriggerRuntime, EngineServiceFactories::ScriptRuntime,
    EngineServiceFactories::IoModuleRuntime};

// The playback engine's factories are process-wide while engines may overlap (a relaunch builds
// the new engine before it deletes the old one): the newest live engine's play-element factory
// is installed, and the output drivers and the build pool's timeline and frame-array builds stay
// installed while any engine lives.
struct PlaybackInstalls
{
    // The live engines' factories, oldest first.
    std::vector<AbstractPlayElementFactory*> engineFactories;
    // The driver factory in place before the first live engine.
    OutputDriverFactory driversBefore;
};

PlaybackInstalls& playbackInstalls()
{
    static PlaybackInstalls installs;
    return installs;
}

// The name the project shows for a scene, space, tag, tag set or timeline; empty for other
// kinds, for which the engine uses the number.
QString engineDisplayName(Archive::ArrayId arrayId, std::uint32_t id)
{
    if (arrayId == getArrayIdForType<Scene>())
        return sceneDisplayName(id);
    if (arrayId == getArrayIdForType<Space>())
        return spaceDisplayName(id);
    if (arrayId == getArrayIdForType<Tag>())
        return tagDisplayName(id);
    if (arrayId == getArrayIdForType<TagSet>())
        return tagSetDisplayName(id).text;
    if (arrayId == getArrayIdForType<Timeline>())
        return timelineDisplayName(id);
    return QString();
}

} // namespace

TovikAppEngine::TovikAppEngine(QObject* application, FlavourDefinition* flavour)
    : QObject(nullptr), m_application(application), m_flavour(flavour)
{
    try {
        installPlaybackFactories();
        buildMembers(application);
    } catch (...) {
        // A failure after the node controller started (in the first theme refresh) still shuts
        // it down before it is freed.
        if (m_nodesStarted) {
            if (EngineService* nodes = service(NodeControllerMember))
                nodes->detach(0);
        }
        releaseInDeclarationOrder();
        uninstallPlaybackFactories();
        throw;
    }
}

TovikAppEngine::~TovikAppEngine()
{
    // An engine deleted with its project still attached stops the playback, script and
    // IO-module threads first: they would otherwise keep running against freed services.
    stopRuntimeAfterFailure();
    releaseMembers();
}

void TovikAppEngine::buildMembers(QObject* application)
{
    // Members 1 and 2; the theme's changes reload the icons.
    buildMember(PreferencesMember, application);
    buildMember(ThemeMember, application);
    if (EngineService* theme = service(ThemeMember)) {
        QObject* object = theme->object();
        if (object && object->metaObject()->indexOfSignal("themeChanged()") >= 0)
            connect(object, SIGNAL(themeChanged()), this, SLOT(refreshThemeIcons()));
    }

    // Member 3, then 4 to 97, then the runtimes, and the main window last.
    for (int member = FixtureLibraryErrorsMember; member < lastTableMember; ++member)
        buildMember(member, application);
    buildService(EngineServiceFactories::TriggerRuntime);
    buildService(EngineServiceFactories::ScriptRuntime);
    buildService(EngineServiceFactories::IoModuleRuntime);
    buildMember(MainWindowMember, application);

    if (EngineService* selection = service(SelectionManagerMember)) {
        QObject* object = selection->object();
        if (object &&
            object->metaObject()->indexOfSignal("selectionChanged(IdChangeSet,IdChangeSet)") >= 0) {
            connect(object, SIGNAL(selectionChanged(IdChangeSet, IdChangeSet)), this,
                    SLOT(onSelectionChanged(IdChangeSet, IdChangeSet)));
        }
    }

    // The mode machine is in its initial state before the constructor returns.
    m_stateMachine->start();
    flushQueuedCalls(m_stateMachine.get());

    // Step 0 of the node controller: it opens its discovery socket.
    if (EngineService* nodes = service(NodeControllerMember)) {
        m_nodesStarted = true;
        nodes->attach(0, EngineProjectContext{});
    }

    refreshThemeIcons();
}

void TovikAppEngine::buildSelectedNodeBeacon()
{
    auto* beacon = serviceAs<NodeBeaconAccess>(NodeBeaconMember);
    auto* selection = serviceAs<SelectionManagerAccess>(SelectionManagerMember);
    if (beacon && selection) {
        m_selectedNodeBeacon =
            std::make_unique<SelectedNodeBeacon>(*beacon, selection->selectionManager());
    }
}

void TovikAppEngine::buildLiveOutputManager()
{
    auto* nodes = serviceAs<LiveOutputNodeAccess>(NodeControllerMember);
    auto* watch = serviceAs<LiveOutputNodeWatch>(NodeControllerMember);
    if (!watch) {
        if (EngineService* nodeService = service(NodeControllerMember))
            watch = nodeService->liveOutputNodeWatch();
    }
    auto* patch = serviceAs<PatchHighlightSource>(PatchModelMember);
    if (!nodes || !watch || !patch)
        return;
    m_liveOutputManager = std::make_unique<LiveOutputManager>(
        *nodes, service(NodeControllerMember)->object(), *watch, *patch);
    LiveOutputManagerLink::connect(*m_liveOutputManager, *m_stateMachine);
}

void TovikAppEngine::installPlaybackFactories()
{
    PlaybackInstalls& installs = playbackInstalls();
    m_playElementFactory = std::make_unique<EnginePlayElementFactory>();
    if (installs.engineFactories.empty()) {
        installs.driversBefore = OutputDrivers::install();
        // The build pool compiles the timelines' cue lists and renders their frame arrays.
        TimelineBuilder::installTimelineBuild();
        TimelineBuilder::installFrameArrayBuild();
    }
    installs.engineFactories.push_back(m_playElementFactory.get());
    PlaybackEngine::get().setPlayElementFactory(m_playElementFactory.get());
    // The engine's log lines name scenes, spaces, tags and timelines as the project shows them.
    PlaybackEngine::get().setDisplayNameHook(&engineDisplayName);
}

void TovikAppEngine::uninstallPlaybackFactories()
{
    if (!m_playElementFactory)
        return;
    PlaybackInstalls& installs = playbackInstalls();
    std::vector<AbstractPlayElementFactory*>& factories = installs.engineFactories;
    factories.erase(std::remove(factories.begin(), factories.end(), m_playElementFactory.get()),
                    factories.end());
    // Another engine still alive keeps the drivers and, when this one's factory is in use,
    // gets its own back.
    if (PlaybackEngine::get().playElementFactory() == m_playElementFactory.get())
        PlaybackEngine::get().setPlayElementFactory(factories.empty() ? nullptr : factories.back());
    if (factories.empty()) {
        BuildTask::setRequestHandler(BuildTask::TimelineKey, {});
        BuildTask::setRequestHandler(BuildTask::FrameArrayKey, {});
        ControllerOutputs::setDriverFactory(std::move(installs.driversBefore));
        installs.driversBefore = nullptr;
        PlaybackEngine::get().setDisplayNameHook({});
    }
    m_playElementFactory.reset();
}

void TovikAppEngine::buildService(int member)
{
    EngineServiceFactories::Factory factory = EngineServiceFactories::get(member);
    if (factory)
        m_services[std::size_t(member)] = factory(*this);
}

void TovikAppEngine::buildMember(int member, QObject* application)
{
    Q_UNUSED(application)
    if (member == FixtureLibraryErrorsMember) {
        setUpFixtureLibraries();
        return;
    }
    if (EngineServiceFactories::isServiceMember(member)) {
        buildService(member);
        return;
    }
    switch (member) {
    case PreferencesMember:
        m_preferences = std::make_unique<TovikPreferences>();
        break;
    case KinetPowerSupplyLibraryMember:
        m_kinetPowerSupplyLibrary =
            std::make_unique<KinetPowerSupplyLibrary>(QStringLiteral(":/kinet/power_supplies.txt"));
        break;
    case AnnouncementDatabaseMember:
        m_announcementDatabase = std::make_unique<AnnouncementDatabase>();
        break;
    case AstronomicalEventCalculatorMember:
        m_astronomicalEventCalculator = std::make_unique<AstronomicalEventCalculator>();
        break;
    case HelpCenterMember:
        m_helpCenter = std::make_unique<HelpCenter>();
        break;
    case GuiFeaturesManagerMember:
        m_guiFeaturesManager = std::make_unique<GuiFeaturesManager>();
        break;
    case StateMachineMember:
        m_modeStateHost = std::make_unique<EngineModeStateHost>(*this);
        m_stateMachine = std::make_unique<TovikStateMachine>(*m_modeStateHost);
        break;
    case ContextManagerMember:
        m_contextManager = std::make_unique<TovikContextManager>(*m_stateMachine);
        break;
    case VersionedSettingsMember:
        m_versionedSettings = std::make_unique<VersionedSettings>(SoftwareVersion(2, 0, 3));
        m_shownWalkthroughs = std::make_unique<ShownWalkthroughStore>(*m_versionedSettings);
        break;
    case SpaceGroupCacheMember:
        m_spaceGroupCache = std::make_unique<SpaceGroupCache>();
        break;
    case UniverseNameCacheMember:
        m_universeNameCache = std::make_unique<UniverseNameCache>();
        break;
    case PatchUsageMember:
        m_patchUsage = std::make_unique<PatchUsage>(*PatchCache::instance());
        break;
    case SceneStateMonitorMember:
        m_sceneStateMonitor = std::make_unique<SceneStateMonitor>();
        SceneStateMonitorLink::connect(*m_sceneStateMonitor, *m_stateMachine);
        break;
    case MediaMetaDataProviderMember:
        m_mediaMetaDataProvider = std::make_unique<MediaMetaDataProvider>();
        break;
    case KinetPowerSupplyModelMember:
        m_kinetPowerSupplyModel = std::make_unique<TovikKinetPowerSupplyModel>(*this);
        break;
    case UniverseModelMember:
        m_universeModel = std::make_unique<UniverseModel>(PatchCache::instance(), 0);
        break;
    case SelectedNodeBeaconMember:
        buildSelectedNodeBeacon();
        break;
    case LiveOutputManagerMember:
        buildLiveOutputManager();
        break;
    case SimulationControllerMember:
        if (auto* cursor = serviceAs<TimeCursorAccess>(TimeCursorMember)) {
            m_simulationHost = std::make_unique<EngineSimulationHost>(*this, *cursor);
            m_simulationController = std::make_unique<SimulationController>(*m_simulationHost);
        }
        break;
    case PresetLibraryMember:
        m_presetLibrary = std::make_unique<TovikPresetLibrary>(*m_mediaMetaDataProvider);
        break;
    case SpaceColourIndexMember:
        m_nextSpaceColourIndex = 0;
        break;
    case TouchStationImagesMember:
        for (auto& image : m_touchStationImages)
            image = std::make_unique<QSvgRenderer>();
        break;
    case OnlineNotificationMonitorMember:
        m_onlineNotificationMonitor = std::make_unique<OnlineNotificationMonitor>(
            *m_announcementDatabase, m_preferences.get());
        m_onlineNotificationMonitor->fetch(OnlineNotificationMonitor::configuredFeedAddress());
        break;
    default:
        break;
    }
}

void TovikAppEngine::setUpFixtureLibraries()
{
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                               QStringLiteral("/Veloran Controls/Tessaro");
    const QString systemFolder = applicationDataFolder(QStringLiteral("system_library"));
    const QString downloadsFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
        QStringLiteral("/downloads");

    m_fixtureLibrary = std::make_unique<FixtureLibrary>(systemFolder, userFolder, downloadsFolder);
    m_onlineFixtureLibrary = std::make_unique<OnlineFixtureLibrary>(
        OnlineFixtureLibrary::baseUrlSetting(), systemFolder, userFolder, downloadsFolder);
    m_stationLibrary = std::make_unique<StationLibrary>();

    m_fixtureLibraryLoadProblems = std::make_unique<MultipleAnnotatedMessageHandler>();
    m_fixtureLibrary->load(m_fixtureLibraryLoadProblems.get());

    // The errors model reads the collected problems through fixtureLibraryLoadProblems.
    buildService(FixtureLibraryErrorsMember);

    loadHueComponents(systemFolder, userFolder, downloadsFolder);
}

void TovikAppEngine::releaseMembers()
{
    // The node controller's step 0: it shuts down.
    if (EngineService* nodes = service(NodeControllerMember))
        nodes->detach(0);

    // The main window and the canvas parts go ahead of everything they show.
    releaseMember(MainWindowMember);
    releaseMember(FixturePainterMember);
    releaseMember(StationPainterMember);
    releaseMember(SceneEditorMember);
    releaseMember(PlanSceneMember);

    BuildTask::stopPool();

    releaseMember(HelperLaunchActionsMember);
    releaseMember(ScenePropertyModelMember);
    releaseMember(SpacePropertyModelMember);

    releaseInDeclarationOrder();
    uninstallPlaybackFactories();
}

void TovikAppEngine::releaseInDeclarationOrder()
{
    for (auto it = std::rbegin(declarationOrder); it != std::rend(declarationOrder); ++it)
        releaseMember(*it);
}

void TovikAppEngine::releaseMember(int member)
{
    if (EngineServiceFactories::isServiceMember(member) && member != FixtureLibraryErrorsMember) {
        m_services[std::size_t(member)].reset();
        return;
    }
    switch (member) {
    case PreferencesMember:
        m_preferences.reset();
        break;
    case KinetPowerSupplyLibraryMember:
        m_kinetPowerSupplyLibrary.reset();
        break;
    case AnnouncementDatabaseMember:
        m_announcementDatabase.reset();
        break;
    case AstronomicalEventCalculatorMember:
        m_astronomicalEventCalculator.reset();
        break;
    case HelpCenterMember:
        m_helpCenter.reset();
        break;
    case GuiFeaturesManagerMember:
        m_guiFeaturesManager.reset();
        break;
    case StateMachineMember:
        m_stateMachine.reset();
        m_modeStateHost.reset();
        break;
    case ContextManagerMember:
        m_contextManager.reset();
        break;
    case VersionedSettingsMember:
        m_shownWalkthroughs.reset();
        m_versionedSettings.reset();
        break;
    case SpaceGroupCacheMember:
        m_spaceGroupCache.reset();
        break;
    case UniverseNameCacheMember:
        m_universeNameCache.reset();
        break;
    case PatchUsageMember:
        m_patchUsage.reset();
        break;
    case SceneStateMonitorMember:
        m_sceneStateMonitor.reset();
        break;
    case MediaMetaDataProviderMember:
        m_mediaMetaDataProvider.reset();
        break;
    case KinetPowerSupplyModelMember:
        m_kinetPowerSupplyModel.reset();
        break;
    case UniverseModelMember:
        m_universeModel.reset();
        break;
    case SelectedNodeBeaconMember:
        m_selectedNodeBeacon.reset();
        break;
    case LiveOutputManagerMember:
        m_liveOutputManager.reset();
        break;
    case PresetLibraryMember:
        m_presetLibrary.reset();
        break;
    case SimulationControllerMember:
        m_simulationController.reset();
        m_simulationHost.reset();
        break;
    case TouchStationImagesMember:
        for (auto& image : m_touchStationImages)
            image.reset();
        break;
    case OnlineNotificationMonitorMember:
        m_onlineNotificationMonitor.reset();
        break;
    case FixtureLibraryPart:
        m_fixtureLibrary.reset();
        break;
    case OnlineFixtureLibraryPart:
        m_onlineFixtureLibrary.reset();
        break;
    case StationLibraryPart:
        m_stationLibrary.reset();
        break;
    case FixtureLibraryErrorsMember:
        m_services[std::size_t(member)].reset();
        m_fixtureLibraryLoadProblems.reset();
        break;
    default:
        break;
    }
}

EngineService* TovikAppEngine::service(int member) const
{
    if (!EngineServiceFactories::isServiceMember(member))
        return nullptr;
    return m_services[std::size_t(member)].get();
}

QSvgRenderer* TovikAppEngine::touchStationImage(int index) const
{
    if (index < 0 || index >= int(m_touchStationImages.size()))
        return nullptr;
    return m_touchStationImages[std::size_t(index)].get();
}

QSvgRenderer* TovikAppEngine::touchStationImageForDeviceType(int deviceTypeCode) const
{
    const int lastTouchStationCode = firstTouchStationCode + int(m_touchStationImages.size()) - 1;
    if (deviceTypeCode < firstTouchStationCode || deviceTypeCode > lastTouchStationCode)
        return nullptr;
    return touchStationImage(deviceTypeCode - firstTouchStationCode);
}

void TovikAppEngine::refreshServiceIcons(const int* members, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (EngineService* member = service(members[i]))
            member->refreshThemeIcons();
}

void TovikAppEngine::refreshThemeIcons()
{
    refreshServiceIcons(themeRefreshBefore, std::size(themeRefreshBefore));
    if (m_announcementDatabase)
        m_announcementDatabase->updateIcon();
    refreshServiceIcons(themeRefreshMiddle, std::size(themeRefreshMiddle));
    if (m_liveOutputManager)
        m_liveOutputManager->updateIcons(
            [](const QString& name) { return ThemeIconHook::icon(name); });
    refreshServiceIcons(themeRefreshAfterLiveOutput, std::size(themeRefreshAfterLiveOutput));
    for (std::size_t i = 0; i < m_touchStationImages.size(); ++i)
        if (m_touchStationImages[i])
            m_touchStationImages[i]->load(QString::fromLatin1(touchStationImagePaths[i]));
    if (m_preferences)
        m_preferences->setActionIcons();
    refreshServiceIcons(themeRefreshAfterPreferences, std::size(themeRefreshAfterPreferences));
    if (m_selectedNodeBeacon)
        m_selectedNodeBeacon->updateIcon();
    if (m_simulationController)
        m_simulationController->updateIcons();
    refreshServiceIcons(themeRefreshLast, std::size(themeRefreshLast));
    if (m_stateMachine)
        m_stateMachine->updateIcons();
    refreshServiceIcons(themeRefreshAfterStateMachine, std::size(themeRefreshAfterStateMachine));
}

void TovikAppEngine::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    if (m_selectedNodeBeacon)
        m_selectedNodeBeacon->onSelectionChanged();
    for (int member : selectionReceivers)
        if (EngineService* receiver = service(member))
            receiver->onSelectionChanged(deselected, selected);
}

void TovikAppEngine::onSpaceOverrideChange(PlaybackAPI::SpaceOverrideChangeEvent* event)
{
    forwardPostedEvent(StationSimulationManagerMember, *event);
}

void TovikAppEngine::onSpaceStatesChange(PlaybackAPI::SpaceStatesChangeEvent* event)
{
    m_sceneStateMonitor->onSpaceStatesChange(*event);
    forwardPostedEvent(StationSimulationManagerMember, *event);
}

void TovikAppEngine::onActiveTagsChange(PlaybackAPI::ActiveTagsChangeEvent* event)
{
    forwardPostedEvent(TagSetSimulationProxyMember, *event);
    forwardPostedEvent(StationSimulationManagerMember, *event);
}

void TovikAppEngine::onGroupFaderChange(PlaybackAPI::GroupFaderChangeEvent* event)
{
    forwardPostedEvent(StationSimulationManagerMember, *event);
}

void TovikAppEngine::onScheduleSuppressedChange(PlaybackAPI::ScheduleSuppressedChangeEvent* event)
{
    forwardPostedEvent(StationSimulationManagerMember, *event);
}

void TovikAppEngine::forwardPostedEvent(int member, QEvent& event)
{
    if (EngineService* receiver = service(member))
        receiver->onPostedEvent(event);
}

bool TovikAppEngine::notifyFilter(QObject* receiver, QEvent* event)
{
    // Before the main window is built and after it is deleted, no event is filtered.
    EngineService* window = service(MainWindowMember);
    if (!window)
        return false;
    if (EngineService* executor = service(WalkthroughExecutorMember)) {
        if (executor->filterEvent(receiver, event))
            return true;
    }
    return window->filterEvent(receiver, event);
}
