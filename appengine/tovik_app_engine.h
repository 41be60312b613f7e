// The application engine: the one object that builds, owns and destroys every application-wide
// service, attaches them to an opened project and detaches them again in two fixed step lists,
// forwards the object database's committed changes to the services in a fixed order per kind
// of object, and forwards the playback engine's posted events. Members of the later parts of the
// application (theme, main window, painters, editors, property and item models, controller
// connections, cloud, runtimes) are held as EngineService slots filled from
// EngineServiceFactories; an empty slot is skipped where its member is called.
// Everything here runs on the main thread.
#pragma once

#include "components/lx_engine/playback/output_driver.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <array>
#include <memory>

class AnnouncementDatabase;
class AstronomicalEventCalculator;
class EngineService;
class FixtureLibrary;
class FlavourDefinition;
class GuiFeaturesManager;
class HelpCenter;
class IdChangeSet;
class KinetPowerSupplyLibrary;
class LiveOutputManager;
class AbstractPlayElementFactory;
class EngineModeStateHost;
class EngineSimulationHost;
class MultipleAnnotatedMessageHandler;
class MediaMetaDataProvider;
class OnlineFixtureLibrary;
class OnlineNotificationMonitor;
class PatchUsage;
class PendaxTessaroProject;
class ProgressHandler;
class QSvgRenderer;
class SceneStateMonitor;
class SelectedNodeBeacon;
class ShownWalkthroughStore;
class SimulationController;
class SpaceGroupCache;
class StationLibrary;
class TovikContextManager;
class TovikKinetPowerSupplyModel;
class TovikPreferences;
class TovikPresetLibrary;
class TovikStateMachine;
class UniverseModel;
class UniverseNameCache;
class VersionedSettings;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

namespace PlaybackAPI {
class ActiveTagsChangeEvent;
class GroupFaderChangeEvent;
class ScheduleSuppressedChangeEvent;
class SpaceOverrideChangeEvent;
class SpaceStatesChangeEvent;
} // namespace PlaybackAPI

class TovikAppEngine : public QObject
{
    Q_OBJECT

public:
    // Builds every member in the order of the construction table. A member that throws frees
    // exactly the members built before it (in reverse declaration order) and the exception
    // propagates.
    TovikAppEngine(QObject* application, FlavourDefinition* flavour);
    ~TovikAppEngine() override;

    bool event(QEvent* event) override;

    // ---- Project road ----
    void prepareLoadedProject(PendaxTessaroProject& project);
    void activateProject(PendaxTessaroProject& project, const QString& projectFolder,
                         ProgressHandler& progress);
    void deactivateProject(ProgressHandler& progress);
    void waitForBackgroundTasks(ProgressHandler& progress);
    void setProjectFolder(bool folderSet, const QString& folder);
    // Whether a project is attached (between a completed activation and its deactivation).
    bool hasActiveProject() const { return m_activeProject != nullptr; }
    // The attached project document; null outside an activation.
    PendaxTessaroProject* activeProject() const { return m_activeProject; }

    // ---- Forwarders of the playback engine's posted events ----
    void onSpaceOverrideChange(PlaybackAPI::SpaceOverrideChangeEvent* event);
    void onSpaceStatesChange(PlaybackAPI::SpaceStatesChangeEvent* event);
    void onActiveTagsChange(PlaybackAPI::ActiveTagsChangeEvent* event);
    void onGroupFaderChange(PlaybackAPI::GroupFaderChangeEvent* event);
    void onScheduleSuppressedChange(PlaybackAPI::ScheduleSuppressedChangeEvent* event);
    // Any other application-level event for the services (the timeline builder's queue event
    // goes to the scene editor, member 77).
    void forwardPostedEvent(int member, QEvent& event);

    // Offered every event the application delivers: the walkthrough executor first, then the
    // main window; false while the main window does not exist.
    bool notifyFilter(QObject* receiver, QEvent* event);

    // ---- Archive change handlers (one per watch of the application's table) ----
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onGuiFeaturesChanged(const Archive::ObjectChangeSignal& signal);
    void onDirectConnectAddressesChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectProvenanceChanged(const Archive::ObjectChangeSignal& signal);
    void onOnboardingStateChanged(const Archive::ObjectChangeSignal& signal);
    void onPlanItemMaskStateChanged(const Archive::ObjectChangeSignal& signal);
    void onScheduleViewStateChanged(const Archive::ObjectChangeSignal& signal);
    void onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal);
    void onCuelistsChanged(const Archive::ArrayChangeSignal& signal);
    void onBackgroundElementsChanged(const Archive::ArrayChangeSignal& signal);
    void onFixturesChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureElementsChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureInstancesChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureModelsChanged(const Archive::ArrayChangeSignal& signal);
    void onFixtureSamplersChanged(const Archive::ArrayChangeSignal& signal);
    void onFrameArraysChanged(const Archive::ArrayChangeSignal& signal);
    void onGroupsChanged(const Archive::ArrayChangeSignal& signal);
    void onIntegrationBindingsChanged(const Archive::ArrayChangeSignal& signal);
    void onKinetPowerSuppliesChanged(const Archive::ArrayChangeSignal& signal);
    void onLayoutsChanged(const Archive::ArrayChangeSignal& signal);
    void onMediaClipsChanged(const Archive::ArrayChangeSignal& signal);
    void onRemoteDevicesChanged(const Archive::ArrayChangeSignal& signal);
    void onScenesChanged(const Archive::ArrayChangeSignal& signal);
    void onPixelMatricesChanged(const Archive::ArrayChangeSignal& signal);
    void onSpacesChanged(const Archive::ArrayChangeSignal& signal);
    void onStaticScenesChanged(const Archive::ArrayChangeSignal& signal);
    void onStationsChanged(const Archive::ArrayChangeSignal& signal);
    void onTimelinesChanged(const Archive::ArrayChangeSignal& signal);
    void onUniversesChanged(const Archive::ArrayChangeSignal& signal);
    void onTagsChanged(const Archive::ArrayChangeSignal& signal);
    void onTagSetsChanged(const Archive::ArrayChangeSignal& signal);
    void onSchedulesChanged(const Archive::ArrayChangeSignal& signal);

    // The once-per-edit flush, after every edit of the database.
    void afterArchiveEdit();
    // Re-sets every translated text the engine's services hold.
    void retranslate();

    // ---- Accessors (the engine keeps ownership) ----
    // The service held under a member number, or null when its slot is empty.
    EngineService* service(int member) const;
    template <class T> T* serviceAs(int member) const { return dynamic_cast<T*>(service(member)); }

    FlavourDefinition* flavour() const { return m_flavour; }
    // The application object the engine was built with; the main window's factory takes it.
    QObject* applicationObject() const { return m_application; }
    TovikPreferences& preferences() const { return *m_preferences; }
    FixtureLibrary& fixtureLibrary() const { return *m_fixtureLibrary; }
    OnlineFixtureLibrary& onlineFixtureLibrary() const { return *m_onlineFixtureLibrary; }
    StationLibrary& stationLibrary() const { return *m_stationLibrary; }
    KinetPowerSupplyLibrary& kinetPowerSupplyLibrary() const { return *m_kinetPowerSupplyLibrary; }
    AnnouncementDatabase& announcementDatabase() const { return *m_announcementDatabase; }
    AstronomicalEventCalculator& astronomicalEventCalculator() const
    {
        return *m_astronomicalEventCalculator;
    }
    HelpCenter& helpCenter() const { return *m_helpCenter; }
    GuiFeaturesManager& guiFeaturesManager() const { return *m_guiFeaturesManager; }
    TovikStateMachine& stateMachine() const { return *m_stateMachine; }
    TovikContextManager& contextManager() const { return *m_contextManager; }
    VersionedSettings& versionedSettings() const { return *m_versionedSettings; }
    // Which walkthroughs were shown, over the versioned settings (built with them).
    ShownWalkthroughStore& shownWalkthroughs() const { return *m_shownWalkthroughs; }
    SpaceGroupCache& spaceGroupCache() const { return *m_spaceGroupCache; }
    UniverseNameCache& universeNameCache() const { return *m_universeNameCache; }
    PatchUsage& patchUsage() const { return *m_patchUsage; }
    SceneStateMonitor& sceneStateMonitor() const { return *m_sceneStateMonitor; }
    MediaMetaDataProvider& mediaMetaDataProvider() const { return *m_mediaMetaDataProvider; }
    TovikKinetPowerSupplyModel& kinetPowerSupplyModel() const { return *m_kinetPowerSupplyModel; }
    UniverseModel& universeModel() const { return *m_universeModel; }
    // Null while the node services it needs are not provided.
    SelectedNodeBeacon* selectedNodeBeacon() const { return m_selectedNodeBeacon.get(); }
    LiveOutputManager* liveOutputManager() const { return m_liveOutputManager.get(); }
    TovikPresetLibrary& presetLibrary() const { return *m_presetLibrary; }
    // Null while the time cursor (member 75) is not provided.
    SimulationController* simulationController() const { return m_simulationController.get(); }
    OnlineNotificationMonitor& onlineNotificationMonitor() const
    {
        return *m_onlineNotificationMonitor;
    }
    // The next space-colour index (0 to 9) of the space creation command.
    int nextSpaceColourIndex() const { return m_nextSpaceColourIndex; }
    void setNextSpaceColourIndex(int index) { m_nextSpaceColourIndex = index; }
    // The three touch-station images (GNV5, GNV8, ZAZO), loaded by the theme refresh.
    QSvgRenderer* touchStationImage(int index) const;
    // The image of a touch station by its device-type code: 111, 112, 113; null otherwise.
    QSvgRenderer* touchStationImageForDeviceType(int deviceTypeCode) const;
    // The problems of the fixture library's start-up load, in the order reported; the errors
    // model (member 3) lists them.
    const MultipleAnnotatedMessageHandler& fixtureLibraryLoadProblems() const
    {
        return *m_fixtureLibraryLoadProblems;
    }

public slots:
    void refreshThemeIcons();
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

private:
    // Construction steps, in the order the constructor runs them.
    void buildMembers(QObject* application);
    void buildMember(int member, QObject* application);
    void buildService(int member);
    void setUpFixtureLibraries();
    // Frees the members in the destructor's order.
    void releaseMembers();
    // Frees what is built in reverse declaration order (also after a failed construction).
    void releaseInDeclarationOrder();
    void releaseMember(int member);
    void buildSelectedNodeBeacon();
    void buildLiveOutputManager();
    // The playback engine's play-element factory, the output drivers and the build pool's
    // timeline and frame-array builds, for the engine's life; an engine deleted while a newer
    // one lives leaves the newer one's in place.
    void installPlaybackFactories();
    void uninstallPlaybackFactories();
    void refreshServiceIcons(const int* members, std::size_t count);

    // Activation steps.
    void setUpThemes(const QString& projectFolder);
    void replaceMissingStationThemes(PendaxTessaroProject& project);
    void registerFunctionUsage(PendaxTessaroProject& project);
    void startRuntime(PendaxTessaroProject& project, const QString& projectFolder);
    void stopRuntime();
    // After a failed step: stops a started runtime, passing over a failure of its own.
    void stopRuntimeAfterFailure() noexcept;
    void offerIntroWalkthrough(PendaxTessaroProject& project);
    void startWalkthrough(const QUuid& walkthroughId);

    QObject* m_application = nullptr;
    FlavourDefinition* m_flavour = nullptr;
    PendaxTessaroProject* m_activeProject = nullptr;
    QString m_projectFolder;
    bool m_runtimeStarted = false;
    // Whether the node controller was told to start (step 0).
    bool m_nodesStarted = false;

    // Members held as services, by member number; see EngineServiceFactories.
    std::array<std::unique_ptr<EngineService>, 131> m_services;

    // Real members, in declaration order (which decides destruction).
    std::unique_ptr<FixtureLibrary> m_fixtureLibrary;
    std::unique_ptr<MultipleAnnotatedMessageHandler> m_fixtureLibraryLoadProblems;
    std::unique_ptr<OnlineFixtureLibrary> m_onlineFixtureLibrary;
    std::unique_ptr<StationLibrary> m_stationLibrary;
    std::unique_ptr<TovikKinetPowerSupplyModel> m_kinetPowerSupplyModel;
    std::unique_ptr<UniverseModel> m_universeModel;
    std::unique_ptr<AnnouncementDatabase> m_announcementDatabase;
    std::unique_ptr<AstronomicalEventCalculator> m_astronomicalEventCalculator;
    std::unique_ptr<TovikContextManager> m_contextManager;
    std::unique_ptr<SpaceGroupCache> m_spaceGroupCache;
    std::unique_ptr<GuiFeaturesManager> m_guiFeaturesManager;
    std::unique_ptr<HelpCenter> m_helpCenter;
    std::unique_ptr<KinetPowerSupplyLibrary> m_kinetPowerSupplyLibrary;
    std::unique_ptr<LiveOutputManager> m_liveOutputManager;
    std::unique_ptr<MediaMetaDataProvider> m_mediaMetaDataProvider;
    std::unique_ptr<OnlineNotificationMonitor> m_onlineNotificationMonitor;
    std::unique_ptr<PatchUsage> m_patchUsage;
    std::array<std::unique_ptr<QSvgRenderer>, 3> m_touchStationImages;
    std::unique_ptr<TovikPresetLibrary> m_presetLibrary;
    std::unique_ptr<TovikPreferences> m_preferences;
    std::unique_ptr<SceneStateMonitor> m_sceneStateMonitor;
    std::unique_ptr<SelectedNodeBeacon> m_selectedNodeBeacon;
    std::unique_ptr<EngineSimulationHost> m_simulationHost;
    std::unique_ptr<SimulationController> m_simulationController;
    int m_nextSpaceColourIndex = 0;
    std::unique_ptr<EngineModeStateHost> m_modeStateHost;
    std::unique_ptr<TovikStateMachine> m_stateMachine;
    std::unique_ptr<UniverseNameCache> m_universeNameCache;
    std::unique_ptr<VersionedSettings> m_versionedSettings;
    std::unique_ptr<ShownWalkthroughStore> m_shownWalkthroughs;

    // The playback engine's play-element factory of this engine, installed while it lives (with
    // the output drivers); see installPlaybackFactories.
    std::unique_ptr<AbstractPlayElementFactory> m_playElementFactory;
};
