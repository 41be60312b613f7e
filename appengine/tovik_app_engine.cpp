#include "appengine/tovik_app_engine.h"

#include "appengine/announcement_database.h"
#include "appengine/engine_mode_state_host.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/gui_features_manager.h"
#include "appengine/help_center.h"
#include "appengine/online_notification_monitor.h"
#include "appengine/patch_usage.h"
#include "appengine/selected_node_beacon.h"
#include "appengine/simulation/scene_state_monitor_link.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/space_group_cache.h"
#include "appengine/station_library.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/universe_name_cache.h"

#include "output/live_output_manager.h"
#include "output/patch_cache.h"
#include "output/scene_state_monitor.h"
#include "output/universe_model.h"

#include "build/build_task.h"

#include "programming/presets/tovik_preset_library.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/kinet_power_supply_library.h"
#include "fixture_library/online_fixture_library.h"

#include "components/lx_engine/playback/hue_components.h"
#include "components/lx_engine/playback/media_meta_data_provider.h"

#include "project/application_resources.h"

#include "scheduling/astronomical_event_calculator.h"

#include "zelkor_core/multiple_annotated_message_handler.h"
#include "zelkor_core/versioned_settings.h"

#include <QStandardPaths>
#include <QSvgRenderer>

#include <iterator>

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
    NodeControllerMember = 28,
    FixturePainterMember = 32,
    SceneStateMonitorMember = 33,
    SpacePropertyModelMember = 47,
    SelectionManagerMember = 49,
    MediaMetaDataProviderMember = 50,
    KinetPowerSupplyModelMember = 58,
    UniverseModelMember = 67,
    SelectedNodeBeaconMember = 71,
    LiveOutputManagerMember = 72,
    HelperLaunchActionsMember = 73,
    PresetLibraryMember = 76,
    SceneEditorMember = 77,
    ScenePropertyModelMember = 80,
    SimulationControllerMember = 81,
    SpaceColourIndexMember = 82,
    StationPainterMember = 85,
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

// The members in declaration order (which decides destruction); slot numbers and real members
// interleave. The runtime slots come last. Member 74 (the programming editor) is kept by its
// class, so its slot is released with the rest right before the main window's slot.
constexpr int declarationOrder[] = {
    MainWindowMember, FixtureLibraryPart, 95, 30, OnlineFixtureLibraryPart, StationLibraryPart, 7,
    // the models
    34, 35, 36, 37, 42, 38, 39, 40, 41, 43, 44, 45, 46, 80, 47, 48, 51, 52, 3, 53, 54, 68, 55, 56,
    57, 97, 58, 59, 60, 61, 62, 24, 64, 65, 69, 8, 66, 67,
    // the services
    10, 9, 11, 31, 15, 29, 6, 79, 32, 94, 25, 21, 13, 12, 73, 23, 5, 4, 72, 50, 70, 28, 96, 27, 90,
    88, 93, 76, 92, 91, 1, 49, 77, 83, 33, 63, 71, 81, 89, 82, 78, 22, 84, 85, 14, 2, 20, 87, 19,
    75, 86, 26, 16, 17, 18,
    // the slots the table does not list
    74, EngineServiceFactories::TriggerRuntime, EngineServiceFactories::ScriptRuntime,
    EngineServiceFactories::IoModuleRuntime};

} // namespace

TovikAppEngine::TovikAppEngine(QObject* application, FlavourDefinition* flavour)
    : QObject(nullptr), m_flavour(flavour)
{
    try {
        buildMembers(application);
    } catch (...) {
        releaseInDeclarationOrder();
        throw;
    }
}

TovikAppEngine::~TovikAppEngine()
{
    releaseMembers();
}

void TovikAppEngine::buildMembers(QObject* application)
{
    // Members 1 and 2; the theme's changes reload the icons.
    buildMember(PreferencesMember, application);
    buildMember(ThemeMember, application);
    if (EngineService* theme = service(ThemeMember)) {
        if (QObject* object = theme->object())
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
        if (QObject* object = selection->object()) {
            connect(object, SIGNAL(selectionChanged(IdChangeSet, IdChangeSet)), this,
                    SLOT(onSelectionChanged(IdChangeSet, IdChangeSet)));
        }
    }

    // The mode machine is in its initial state before the constructor returns.
    m_stateMachine->start();
    flushQueuedCalls(m_stateMachine.get());

    // Step 0 of the node controller: it opens its discovery socket.
    if (EngineService* nodes = service(NodeControllerMember))
        nodes->attach(0, EngineProjectContext{});

    refreshThemeIcons();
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
    case LiveOutputManagerMember:
    case SimulationControllerMember:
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

    // The main window and the canvas pieces go ahead of everything they show.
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
    constexpr int firstTouchStationCode = 111;
    return touchStationImage(deviceTypeCode - firstTouchStationCode);
}

void TovikAppEngine::refreshThemeIcons() {}

void TovikAppEngine::onSelectionChanged(const IdChangeSet&, const IdChangeSet&) {}
