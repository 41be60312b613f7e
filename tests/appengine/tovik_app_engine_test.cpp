// The engine's construction, destruction, theme refresh, selection, event forwarding and
// walkthrough start, with recorders in the service slots and the real members otherwise.
#include "appengine/tovik_app_engine.h"

#include "appengine/abstract_walkthrough_sequence.h"
#include "appengine/node_beacon_access.h"
#include "appengine/patch_usage.h"
#include "appengine/selected_node_beacon.h"
#include "appengine/selection_manager_access.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/start_walkthrough_event.h"
#include "appengine/tovik_kinet_power_supply_model.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough_runner.h"
#include "appengine/walkthrough_sequence_source.h"

#include "fixture_library/online_fixture_library.h"

#include "output/live_output_manager.h"
#include "output/live_output_node_access.h"
#include "output/live_output_node_watch.h"
#include "output/output_drivers.h"
#include "output/patch_cache.h"
#include "output/patch_highlight_source.h"
#include "output/scene_state_monitor.h"
#include "output/universe_model.h"

#include "components/lx_engine/playback/abstract_play_element_factory.h"
#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/schedule_suppressed_change_event.h"
#include "components/lx_engine/playback/space_override_change_event.h"
#include "components/lx_engine/playback/space_states_change_event.h"

#include "zelkor_core/app/id_change_set.h"
#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/multiple_annotated_message_handler.h"
#include "zelkor_core/versioned_settings.h"
#include "zelkor_core/zelkor_state.h"

#include "engine_service_doubles.h"
#include "engine_test_signals.h"
#include "map_time_cursor.h"
#include "recording_engine_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

namespace TovikAppEngineTest {

// The members in the engine's declaration order, as member numbers; 3 stands for the errors
// model, the last four are the programming editor's slot and the runtimes.
const std::vector<int> declarationOrder = {
    98, 95, 30, 7,  34, 35, 36, 37, 42, 38, 39, 40, 41, 43, 44,  45,  46, 80, 47, 48, 51,
    52, 3,  53, 54, 68, 55, 56, 57, 97, 58, 59, 60, 61, 62, 24,  64,  65, 69, 8,  66, 67,
    10, 9,  11, 31, 15, 29, 79, 32, 94, 25, 21, 13, 12, 73, 23,  5,   6,  4,  72, 50, 70,
    28, 96, 27, 90, 88, 93, 76, 92, 91, 1,  49, 77, 83, 33, 63,  71,  81, 89, 82, 78, 22,
    84, 85, 14, 2,  20, 87, 19, 75, 86, 26, 16, 17, 18, 74, 128, 129, 130};

// Keeps the engine's folders and settings inside a temporary home.
class EngineHome
{
public:
    EngineHome()
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (m_home.path() + QStringLiteral("/Documents")).toUtf8());
    }

    QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
};

class EngineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { home = new EngineHome; }
    static void TearDownTestSuite()
    {
        delete home;
        home = nullptr;
    }
    void TearDown() override { EngineServiceFactories::clearAll(); }

    // The log entries of one call, as "<member>:<call>:<detail>".
    std::vector<std::string> entries(const std::string& call) const
    {
        std::vector<std::string> found;
        const std::string infix = ":" + call + ":";
        for (const std::string& entry : log)
            if (entry.find(infix) != std::string::npos)
                found.push_back(entry);
        return found;
    }
    static std::vector<std::string> expected(const std::vector<int>& members, const char* call,
                                             const std::string& detail = std::string())
    {
        std::vector<std::string> lines;
        for (int member : members)
            lines.push_back(std::to_string(member) + ":" + call + ":" + detail);
        return lines;
    }
    // Registers a recorder of class T (constructed from member and log) for one member.
    template <class T, class... Args> void registerService(int member, Args&&... args)
    {
        EngineServiceFactories::set(member, [this, member, args...](TovikAppEngine&) {
            log.push_back(std::to_string(member) + ":created:");
            return std::make_unique<T>(member, log, args...);
        });
    }

    static EngineHome* home;
    EngineCallLog log;
};

EngineHome* EngineTest::home = nullptr;

// ---- Factories ----

TEST(EngineServiceFactoriesTest, ServiceMembersAreExactlyTheLaterPartsMembersAndTheRuntimes)
{
    const std::set<int> services = {
        2,  3,  4,  6,  7,  8,  10, 16, 17, 19, 20, 22, 23, 24, 25, 28,  29,  30, 31, 32,
        34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,  51,  52, 53, 54,
        55, 56, 57, 59, 60, 61, 62, 63, 64, 65, 66, 68, 69, 70, 73, 74,  75,  77, 78, 79,
        80, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 94, 95, 97, 98, 128, 129, 130};
    for (int member = -2; member <= 140; ++member)
        EXPECT_EQ(EngineServiceFactories::isServiceMember(member), services.count(member) == 1)
            << member;
}

TEST(EngineServiceFactoriesTest, RefusesANumberThatNamesNoServiceMember)
{
    for (int member : {-1, 0, 1, 5, 14, 82, 96, 99, 127, 131})
        EXPECT_THROW(EngineServiceFactories::set(member, {}), std::invalid_argument) << member;
    EngineServiceFactories::set(98, [](TovikAppEngine&) { return nullptr; });
    EXPECT_TRUE(bool(EngineServiceFactories::get(98)));
    EngineServiceFactories::set(98, {});
    EXPECT_FALSE(bool(EngineServiceFactories::get(98)));
    EXPECT_FALSE(bool(EngineServiceFactories::get(1)));
}

// ---- Construction ----

TEST_F(EngineTest, CreatesTheServicesInTableOrderWithTheRuntimesBeforeTheMainWindow)
{
    registerRecorders(log, allServiceMembers());
    TovikAppEngine engine(nullptr, nullptr);
    const std::vector<int> tableOrder = {
        2,  3,  4,  6,  7,  8,  10, 16, 17, 19, 20, 22, 23, 24, 25,  28,  29,  30, 31, 32,
        34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,  49,  51,  52, 53, 54,
        55, 56, 57, 59, 60, 61, 62, 63, 64, 65, 66, 68, 69, 70, 73,  74,  75,  77, 78, 79,
        80, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 94, 95, 97, 128, 129, 130, 98};
    EXPECT_EQ(entries("created"), expected(tableOrder, "created"));
    EXPECT_NE(engine.service(98), nullptr);
    EXPECT_EQ(engine.service(1), nullptr);
    EXPECT_EQ(engine.service(131), nullptr);
}

TEST_F(EngineTest, EmptySlotsAreLeftOutAndTheRealMembersStillExist)
{
    TovikAppEngine engine(nullptr, nullptr);
    for (int member : allServiceMembers())
        EXPECT_EQ(engine.service(member), nullptr) << member;
    EXPECT_EQ(&engine.kinetPowerSupplyModel().engine(), &engine);
    EXPECT_EQ(engine.kinetPowerSupplyModel().rowCount(), 0);
    EXPECT_EQ(engine.kinetPowerSupplyModel().QObject::parent(), nullptr);
    EXPECT_EQ(engine.nextSpaceColourIndex(), 0);
    // Without their node, selection and time-cursor services these cannot exist.
    EXPECT_EQ(engine.selectedNodeBeacon(), nullptr);
    EXPECT_EQ(engine.liveOutputManager(), nullptr);
    EXPECT_EQ(engine.simulationController(), nullptr);
    EXPECT_FALSE(engine.hasActiveProject());
}

TEST_F(EngineTest, StateMachineIsInItsInitialStateRightAfterTheConstructor)
{
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_TRUE(engine.stateMachine().isRunning());
    EXPECT_TRUE(engine.stateMachine().projectClosed()->active());
    EXPECT_EQ(engine.stateMachine().configuration().size(), 1);
}

TEST_F(EngineTest, NodeControllerStartsAfterEveryMemberAndBeforeTheThemeRefresh)
{
    registerRecorders(log, allServiceMembers());
    TovikAppEngine engine(nullptr, nullptr);
    const auto created98 = std::find(log.begin(), log.end(), "98:created:");
    const auto started = std::find(log.begin(), log.end(), "28:attach:0");
    const auto firstRefresh = std::find(log.begin(), log.end(), "35:refreshThemeIcons:");
    ASSERT_NE(started, log.end());
    EXPECT_LT(created98, started);
    EXPECT_LT(started, firstRefresh);
    EXPECT_EQ(entries("attach"), std::vector<std::string>{"28:attach:0"});
}

TEST_F(EngineTest, ErrorsModelIsMadeAfterTheLibraryLoadAndReadsItsProblems)
{
    const MultipleAnnotatedMessageHandler* seen = nullptr;
    bool libraryExisted = false;
    EngineServiceFactories::set(3, [&](TovikAppEngine& engine) -> std::unique_ptr<EngineService> {
        seen = &engine.fixtureLibraryLoadProblems();
        libraryExisted = &engine.fixtureLibrary() != nullptr &&
                         &engine.onlineFixtureLibrary() != nullptr &&
                         &engine.stationLibrary() != nullptr;
        return nullptr;
    });
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_EQ(seen, &engine.fixtureLibraryLoadProblems());
    EXPECT_TRUE(libraryExisted);
    // The fixture-library web service has no address by default: the mirror stays off.
    EXPECT_FALSE(engine.onlineFixtureLibrary().isEnabled());
}

TEST_F(EngineTest, UserLibraryFolderIsBelowTheDocumentsFolder)
{
    TovikAppEngine engine(nullptr, nullptr);
    // The library creates its user folders when missing.
    EXPECT_TRUE(QDir(home->path() + QStringLiteral("/Documents/Veloran Controls/Tessaro/Fixtures"))
                    .exists());
}

TEST_F(EngineTest, ThePatchCacheIsTheProcessWideOneForEveryUser)
{
    PatchCache* before = PatchCache::instance();
    {
        TovikAppEngine engine(nullptr, nullptr);
        EXPECT_EQ(PatchCache::instance(), before);
        // Both members listen to the process-wide cache itself.
        EXPECT_TRUE(
            QObject::disconnect(PatchCache::instance(), nullptr, &engine.universeModel(), nullptr));
        EXPECT_TRUE(
            QObject::disconnect(PatchCache::instance(), nullptr, &engine.patchUsage(), nullptr));
    }
    EXPECT_EQ(PatchCache::instance(), before);
}

TEST_F(EngineTest, MainWindowFactoryGetsTheApplicationObjectAndTheEngineHasNoParent)
{
    QObject application;
    QObject* seen = nullptr;
    EngineServiceFactories::set(98, [&](TovikAppEngine& engine) -> std::unique_ptr<EngineService> {
        seen = engine.applicationObject();
        return nullptr;
    });
    TovikAppEngine engine(&application, nullptr);
    EXPECT_EQ(seen, &application);
    EXPECT_EQ(engine.parent(), nullptr);
    EXPECT_EQ(engine.flavour(), nullptr);
}

TEST_F(EngineTest, PlaybackFactoriesAreInstalledForTheEnginesLifeOnly)
{
    // A marker factory that makes no driver but counts its calls.
    int markerCalls = 0;
    OutputDriverFactory before = ControllerOutputs::setDriverFactory(
        [&](std::uint16_t, std::int32_t, bool) -> std::unique_ptr<OutputDriver> {
            ++markerCalls;
            return nullptr;
        });
    {
        TovikAppEngine engine(nullptr, nullptr);
        EXPECT_NE(PlaybackEngine::get().playElementFactory(), nullptr);
    }
    EXPECT_EQ(PlaybackEngine::get().playElementFactory(), nullptr);
    OutputDriverFactory restored = ControllerOutputs::setDriverFactory(std::move(before));
    ASSERT_TRUE(bool(restored));
    EXPECT_EQ(restored(1, 0, false), nullptr);
    EXPECT_EQ(markerCalls, 1);
}

// Whether the installed driver factory is the engine's own.
bool engineDriversInstalled()
{
    OutputDriverFactory current = ControllerOutputs::setDriverFactory(nullptr);
    using MakeDriver = std::unique_ptr<OutputDriver> (*)(std::uint16_t, std::int32_t, bool);
    const MakeDriver* target = current.target<MakeDriver>();
    const bool engines = target && *target == &OutputDrivers::make;
    ControllerOutputs::setDriverFactory(std::move(current));
    return engines;
}

TEST_F(EngineTest, ANewEngineKeepsItsPlaybackFactoriesWhenTheOneItReplacesIsDeleted)
{
    // A relaunch builds the new engine first and then deletes the old one.
    auto old = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    auto next = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    AbstractPlayElementFactory* nextFactory = PlaybackEngine::get().playElementFactory();
    old.reset();
    EXPECT_TRUE(engineDriversInstalled());
    EXPECT_EQ(PlaybackEngine::get().playElementFactory(), nextFactory);
    next.reset();
    EXPECT_FALSE(engineDriversInstalled());
    EXPECT_EQ(PlaybackEngine::get().playElementFactory(), nullptr);
}

TEST_F(EngineTest, AFailedRelaunchLeavesTheRunningEnginesPlaybackFactories)
{
    TovikAppEngine running(nullptr, nullptr);
    AbstractPlayElementFactory* runningFactory = PlaybackEngine::get().playElementFactory();
    EngineServiceFactories::set(52, [](TovikAppEngine&) -> std::unique_ptr<EngineService> {
        throw std::runtime_error("cannot build");
    });
    EXPECT_THROW(TovikAppEngine(nullptr, nullptr), std::runtime_error);
    EXPECT_TRUE(engineDriversInstalled());
    EXPECT_EQ(PlaybackEngine::get().playElementFactory(), runningFactory);
}

// A factory that throws: exactly the members built before it are freed, in reverse
// declaration order, and the exception reaches the caller.
class ThrowingFactoryTest : public EngineTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ThrowingFactoryTest, FreesExactlyTheBuiltMembersInReverseDeclarationOrder)
{
    const int failing = GetParam();
    registerRecorders(log, allServiceMembers());
    EngineServiceFactories::set(failing, [](TovikAppEngine&) -> std::unique_ptr<EngineService> {
        throw std::runtime_error("cannot build");
    });
    EXPECT_THROW(TovikAppEngine(nullptr, nullptr), std::runtime_error);

    std::set<int> built;
    for (const std::string& entry : entries("created"))
        built.insert(std::stoi(entry));
    EXPECT_EQ(built.count(failing), 0u);
    std::vector<int> freed;
    for (auto it = declarationOrder.rbegin(); it != declarationOrder.rend(); ++it)
        if (built.count(*it))
            freed.push_back(*it);
    EXPECT_EQ(entries("destroyed"), expected(freed, "destroyed"));
    // Nothing was started, so nothing is shut down.
    EXPECT_TRUE(entries("detach").empty());
}

INSTANTIATE_TEST_SUITE_P(Members, ThrowingFactoryTest,
                         ::testing::Values(2, 3, 52, 77, 97, 128, 130, 98));

class ThrowingIconService : public RecordingEngineService
{
public:
    using RecordingEngineService::RecordingEngineService;
    void refreshThemeIcons() override { throw std::runtime_error("no icons"); }
};

TEST_F(EngineTest, AFailureAfterTheNodesStartedShutsThemDownBeforeFreeing)
{
    registerRecorders(log, {28, 98});
    registerService<ThrowingIconService>(35);
    EXPECT_THROW(TovikAppEngine(nullptr, nullptr), std::runtime_error);
    const auto started = std::find(log.begin(), log.end(), "28:attach:0");
    const auto stopped = std::find(log.begin(), log.end(), "28:detach:0");
    const auto freed = std::find(log.begin(), log.end(), "28:destroyed:");
    ASSERT_NE(stopped, log.end());
    EXPECT_LT(started, stopped);
    EXPECT_LT(stopped, freed);
    EXPECT_EQ(std::count(log.begin(), log.end(), "28:detach:0"), 1);
}

TEST_F(EngineTest, NextEngineBuildsAfterAFailedOne)
{
    EngineServiceFactories::set(52, [](TovikAppEngine&) -> std::unique_ptr<EngineService> {
        throw std::runtime_error("cannot build");
    });
    EXPECT_THROW(TovikAppEngine(nullptr, nullptr), std::runtime_error);
    EngineServiceFactories::clearAll();
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_TRUE(engine.stateMachine().projectClosed()->active());
}

// ---- Destruction ----

TEST_F(EngineTest, DestructionShutsTheNodesDownThenFreesTheWindowFirstAndTheRestInReverse)
{
    registerRecorders(log, allServiceMembers());
    {
        TovikAppEngine engine(nullptr, nullptr);
        log.clear();
    }
    std::vector<std::string> expectedLog = {"28:detach:0"};
    const std::vector<int> first = {98, 32, 85, 77, 92, 73, 80, 47};
    for (int member : first)
        expectedLog.push_back(std::to_string(member) + ":destroyed:");
    for (auto it = declarationOrder.rbegin(); it != declarationOrder.rend(); ++it) {
        if (EngineServiceFactories::isServiceMember(*it) &&
            std::find(first.begin(), first.end(), *it) == first.end())
            expectedLog.push_back(std::to_string(*it) + ":destroyed:");
    }
    EXPECT_EQ(log, expectedLog);
}

// ---- Theme refresh ----

class ThemeRefreshTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // Three images of the touch stations under the theme's image prefix.
        ASSERT_TRUE(QDir(images.path()).mkpath(QStringLiteral("images")));
        const char* names[] = {"gnv5", "gnv8", "zazo"};
        for (int i = 0; i < 3; ++i) {
            QFile file(images.path() + QStringLiteral("/images/") + QLatin1String(names[i]) +
                       QStringLiteral(".svg"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                      "height=\"10\"/>")
                           .arg(10 * (i + 1))
                           .toUtf8());
        }
        QDir::setSearchPaths(QStringLiteral("vlrn"), {images.path()});
    }
    void TearDown() override
    {
        QDir::setSearchPaths(QStringLiteral("vlrn"), {});
        EngineTest::TearDown();
    }

    QTemporaryDir images;
};

const std::vector<int> themeRefreshOrder = {35, 37, 38, 39, 40, 97, 41, 46, 80, 47, 48,
                                            86, 31, 94, 73, 92, 77, 22, 24, 84, 19, 20};

TEST_F(ThemeRefreshTest, ConstructionRefreshesOnceInTheListedOrderAndLoadsTheImages)
{
    registerRecorders(log, allServiceMembers());
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_EQ(entries("refreshThemeIcons"), expected(themeRefreshOrder, "refreshThemeIcons"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(engine.touchStationImage(i), nullptr);
        EXPECT_TRUE(engine.touchStationImage(i)->isValid()) << i;
        EXPECT_EQ(engine.touchStationImage(i)->defaultSize().width(), 10 * (i + 1)) << i;
    }
}

TEST_F(ThemeRefreshTest, ThemeChangeRefreshesAgain)
{
    registerRecorders(log, allServiceMembers());
    EngineServiceFactories::set(2, [this](TovikAppEngine&) {
        auto theme = std::make_unique<RecordingEngineService>(2, log);
        theme->qobject = std::make_unique<ThemeSignalSource>();
        return theme;
    });
    TovikAppEngine engine(nullptr, nullptr);
    log.clear();
    emit static_cast<ThemeSignalSource*>(engine.service(2)->object())->themeChanged();
    EXPECT_EQ(entries("refreshThemeIcons"), expected(themeRefreshOrder, "refreshThemeIcons"));
}

TEST_F(ThemeRefreshTest, StationImageFollowsTheDeviceTypeCode)
{
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_EQ(engine.touchStationImageForDeviceType(111), engine.touchStationImage(0));
    EXPECT_EQ(engine.touchStationImageForDeviceType(112), engine.touchStationImage(1));
    EXPECT_EQ(engine.touchStationImageForDeviceType(113), engine.touchStationImage(2));
    for (int code : {0, 7, 110, 114, 255, -1, std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max()})
        EXPECT_EQ(engine.touchStationImageForDeviceType(code), nullptr) << code;
    EXPECT_EQ(engine.touchStationImage(3), nullptr);
    EXPECT_EQ(engine.touchStationImage(-1), nullptr);
}

// ---- Selection ----

class SelectionRecorder : public RecordingEngineService, public SelectionManagerAccess
{
public:
    SelectionRecorder(int member, EngineCallLog& log) : RecordingEngineService(member, log)
    {
        qobject = std::make_unique<SelectionManager>(
            SelectionManager::ArrayCapacities{{Archive::ArrayId(19), 8}});
    }
    SelectionManager& selectionManager() override
    {
        return static_cast<SelectionManager&>(*qobject);
    }
    void setSelectionFilter(std::unique_ptr<SelectionFilter>) override {}
    std::unique_ptr<SelectionFilter> takeSelectionFilter() override { return nullptr; }
};

TEST_F(EngineTest, SelectionChangesReachTheReceiversInOrder)
{
    registerRecorders(log, allServiceMembers());
    registerService<SelectionRecorder>(49);
    TovikAppEngine engine(nullptr, nullptr);
    log.clear();
    auto* selection = engine.serviceAs<SelectionManagerAccess>(49);
    ASSERT_NE(selection, nullptr);
    selection->selectionManager().select(Archive::ArrayId(19), Archive::ObjectId(3),
                                         SelectionManager::Select);
    EXPECT_EQ(entries("onSelectionChanged"),
              expected({61, 92, 94, 38, 40, 41, 46, 80, 47, 48, 55, 74, 98}, "onSelectionChanged"));
}

class BeaconRecorder : public RecordingEngineService, public NodeBeaconAccess
{
public:
    using RecordingEngineService::RecordingEngineService;
    std::vector<NodeKey> findNodesByType(std::uint8_t, std::uint8_t) const override { return {}; }
    NodeReach getNodeInfo(const NodeKey&) const override { return {}; }
    void setBeacon(const NodeKey&, bool) override {}
};

TEST_F(EngineTest, SelectedNodeBeaconExistsWithTheNodeBeaconAndTheSelection)
{
    registerService<BeaconRecorder>(70);
    {
        TovikAppEngine engine(nullptr, nullptr);
        EXPECT_EQ(engine.selectedNodeBeacon(), nullptr);
    }
    registerService<SelectionRecorder>(49);
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_NE(engine.selectedNodeBeacon(), nullptr);
}

// ---- Members built over later services ----

TEST_F(EngineTest, SimulationControllerExistsWithTheTimeCursor)
{
    registerService<CursorRecorder>(75);
    TovikAppEngine engine(nullptr, nullptr);
    ASSERT_NE(engine.simulationController(), nullptr);
    // No project yet: no simulation runs.
    EXPECT_EQ(engine.simulationController()->currentStrategy(), nullptr);
}

TEST_F(EngineTest, LiveOutputManagerExistsWithTheNodeServicesAndThePatchModel)
{
    registerService<NodeControllerRecorder>(28);
    {
        TovikAppEngine engine(nullptr, nullptr);
        EXPECT_EQ(engine.liveOutputManager(), nullptr);
    }
    registerService<PatchModelRecorder>(61);
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_NE(engine.liveOutputManager(), nullptr);
}

// ---- Event forwarding ----

TEST_F(EngineTest, PlaybackEventsReachTheirReceiversInOrder)
{
    registerRecorders(log, allServiceMembers());
    TovikAppEngine engine(nullptr, nullptr);
    engine.sceneStateMonitor().setMode(SceneStateMonitor::ProjectSimulation);
    std::vector<std::pair<Archive::ObjectId, PlaybackAPI::SceneState>> reported;
    QObject::connect(&engine.sceneStateMonitor(), &SceneStateMonitor::sceneStateChanged,
                     [&](Archive::ObjectId scene, PlaybackAPI::SceneState state) {
                         reported.emplace_back(scene, state);
                         log.push_back("monitor");
                     });
    log.clear();

    PlaybackAPI::SpaceStatesChangeEvent states(
        {}, {SceneStateChange{0, 4, PlaybackAPI::SceneState::Active}});
    engine.onSpaceStatesChange(&states);
    PlaybackAPI::ActiveTagsChangeEvent tags{PlaybackAPI::ActiveTagsChangeEvent::Tags(),
                                            PlaybackAPI::ActiveTagsChangeEvent::Tags()};
    engine.onActiveTagsChange(&tags);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "monitor", "87:onPostedEvent:", "69:onPostedEvent:", "87:onPostedEvent:"}));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, Archive::ObjectId(4));

    log.clear();
    QEvent queue(QEvent::User);
    engine.forwardPostedEvent(77, queue);
    engine.forwardPostedEvent(76, queue); // a real member: no service to forward to
    EXPECT_EQ(log, std::vector<std::string>{"77:onPostedEvent:"});
}

TEST_F(EngineTest, SingleReceiverEventsGoToTheStationSimulationOnly)
{
    registerRecorders(log, allServiceMembers());
    TovikAppEngine engine(nullptr, nullptr);
    log.clear();
    PlaybackAPI::SpaceOverrideChangeEvent overrides{
        PlaybackAPI::SpaceOverrideChangeEvent::Overrides()};
    engine.onSpaceOverrideChange(&overrides);
    PlaybackAPI::GroupFaderChangeEvent faders(1, PlaybackAPI::GroupFaderChangeEvent::Bits(8));
    engine.onGroupFaderChange(&faders);
    PlaybackAPI::ScheduleSuppressedChangeEvent suppressed(true);
    engine.onScheduleSuppressedChange(&suppressed);
    EXPECT_EQ(log, expected({87, 87, 87}, "onPostedEvent"));
}

TEST_F(EngineTest, AnEngineWithoutServicesTakesEveryCallOfItsOwn)
{
    TovikAppEngine engine(nullptr, nullptr);
    PlaybackAPI::SpaceOverrideChangeEvent overrides{
        PlaybackAPI::SpaceOverrideChangeEvent::Overrides()};
    engine.onSpaceOverrideChange(&overrides);
    PlaybackAPI::SpaceStatesChangeEvent states(
        {1}, {SceneStateChange{0, 4, PlaybackAPI::SceneState::Active}});
    engine.onSpaceStatesChange(&states);
    PlaybackAPI::ActiveTagsChangeEvent tags{PlaybackAPI::ActiveTagsChangeEvent::Tags(),
                                            PlaybackAPI::ActiveTagsChangeEvent::Tags()};
    engine.onActiveTagsChange(&tags);
    PlaybackAPI::GroupFaderChangeEvent faders(3, PlaybackAPI::GroupFaderChangeEvent::Bits(30));
    engine.onGroupFaderChange(&faders);
    PlaybackAPI::ScheduleSuppressedChangeEvent suppressed(false);
    engine.onScheduleSuppressedChange(&suppressed);
    engine.onSelectionChanged(IdChangeSet(), IdChangeSet());
    engine.refreshThemeIcons();
    QObject receiver;
    QEvent event(QEvent::User);
    EXPECT_FALSE(engine.notifyFilter(&receiver, &event));
    const QUuid walkthrough = QUuid::createUuid();
    QCoreApplication::postEvent(&engine, new StartWalkthroughEvent(walkthrough));
    QCoreApplication::sendPostedEvents(&engine);
    EXPECT_FALSE(engine.versionedSettings()
                     .value(QStringLiteral("Walkthrough/") + walkthrough.toString() +
                                QStringLiteral("/Seen"),
                            false)
                     .toBool());
    for (int code = 111; code <= 113; ++code)
        EXPECT_NE(engine.touchStationImageForDeviceType(code), nullptr) << code;
}

TEST_F(EngineTest, NotifyFilterAsksTheExecutorFirstThenTheMainWindow)
{
    QObject receiver;
    QEvent event(QEvent::User);
    {
        TovikAppEngine engine(nullptr, nullptr);
        EXPECT_FALSE(engine.notifyFilter(&receiver, &event));
    }
    struct Case
    {
        bool executor;
        bool executorConsumes;
        bool window;
        bool windowConsumes;
        bool result;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        // Without a main window nothing is filtered, even by the walkthrough executor.
        {true, false, false, false, false, {}},
        {true, true, false, false, false, {}},
        {true, true, true, true, true, {"16:filterEvent:"}},
        {true, false, true, true, true, {"16:filterEvent:", "98:filterEvent:"}},
        {true, false, true, false, false, {"16:filterEvent:", "98:filterEvent:"}},
        {false, false, true, true, true, {"98:filterEvent:"}},
        {false, false, true, false, false, {"98:filterEvent:"}},
    };
    for (const Case& c : cases) {
        EngineServiceFactories::clearAll();
        if (c.executor)
            registerRecorders(log, {16});
        if (c.window)
            registerRecorders(log, {98});
        TovikAppEngine engine(nullptr, nullptr);
        if (auto* executor = static_cast<RecordingEngineService*>(engine.service(16)))
            executor->consumesEvents = c.executorConsumes;
        if (auto* window = static_cast<RecordingEngineService*>(engine.service(98)))
            window->consumesEvents = c.windowConsumes;
        log.clear();
        EXPECT_EQ(engine.notifyFilter(&receiver, &event), c.result);
        EXPECT_EQ(log, c.asked);
    }
}

// ---- Walkthrough start ----

class RecordedSequence : public AbstractWalkthroughSequence
{
public:
    explicit RecordedSequence(EngineCallLog& log) : m_log(log) {}
    ~RecordedSequence() override { m_log.push_back("sequence:destroyed:"); }

private:
    EngineCallLog& m_log;
};

class LibraryRecorder : public RecordingEngineService, public WalkthroughSequenceSource
{
public:
    LibraryRecorder(int member, EngineCallLog& log, std::set<QUuid> available)
        : RecordingEngineService(member, log), m_log(log), m_available(std::move(available))
    {
    }
    std::unique_ptr<AbstractWalkthroughSequence> createSequence(const QUuid& id) override
    {
        record("createSequence");
        if (!m_available.count(id))
            return nullptr;
        return std::make_unique<RecordedSequence>(m_log);
    }

private:
    EngineCallLog& m_log;
    std::set<QUuid> m_available;
};

class ExecutorRecorder : public RecordingEngineService, public WalkthroughRunner
{
public:
    using RecordingEngineService::RecordingEngineService;
    void run(std::unique_ptr<AbstractWalkthroughSequence> sequence) override
    {
        record("run");
        running.push_back(std::move(sequence));
    }
    std::vector<std::unique_ptr<AbstractWalkthroughSequence>> running;
};

class WalkthroughTest : public EngineTest
{
protected:
    void SetUp() override
    {
        registerService<LibraryRecorder>(17, std::set<QUuid>{available});
        registerService<ExecutorRecorder>(16);
    }
    void post(TovikAppEngine& engine, const QUuid& id)
    {
        QCoreApplication::postEvent(&engine, new StartWalkthroughEvent(id));
        QCoreApplication::sendPostedEvents(&engine);
    }
    bool seen(TovikAppEngine& engine, const QUuid& id)
    {
        return engine.versionedSettings()
            .value(QStringLiteral("Walkthrough/") + id.toString() + QStringLiteral("/Seen"), false)
            .toBool();
    }

    const QUuid available = QUuid::createUuid();
    const QUuid missing = QUuid::createUuid();
};

TEST_F(WalkthroughTest, EventTypeIsRegisteredOnceAndCarriesTheId)
{
    const StartWalkthroughEvent first(available);
    const StartWalkthroughEvent second(missing);
    EXPECT_EQ(first.type(), second.type());
    EXPECT_GE(int(first.type()), int(QEvent::User));
    EXPECT_EQ(first.walkthroughId(), available);
}

TEST_F(WalkthroughTest, AnAvailableWalkthroughIsMarkedSeenAndRunTwiceWhenPostedTwice)
{
    TovikAppEngine engine(nullptr, nullptr);
    log.clear();
    EXPECT_FALSE(seen(engine, available));
    post(engine, available);
    EXPECT_TRUE(seen(engine, available));
    post(engine, available);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "17:createSequence:", "16:run:", "17:createSequence:", "16:run:"}));
    EXPECT_EQ(static_cast<ExecutorRecorder*>(engine.service(16))->running.size(), 2u);
}

TEST_F(WalkthroughTest, AMissingOrUnavailableWalkthroughChangesNothing)
{
    TovikAppEngine engine(nullptr, nullptr);
    log.clear();
    post(engine, missing);
    EXPECT_EQ(log, std::vector<std::string>{"17:createSequence:"});
    EXPECT_FALSE(seen(engine, missing));
}

TEST_F(WalkthroughTest, WithoutAnExecutorTheSequenceIsDeletedAfterTheSeenMark)
{
    EngineServiceFactories::set(16, {});
    TovikAppEngine engine(nullptr, nullptr);
    log.clear();
    post(engine, available);
    EXPECT_EQ(log, (std::vector<std::string>{"17:createSequence:", "sequence:destroyed:"}));
    EXPECT_TRUE(seen(engine, available));
}

TEST_F(WalkthroughTest, OtherEventsPassToTheQObjectHandling)
{
    TovikAppEngine engine(nullptr, nullptr);
    log.clear();
    QObject plain;
    for (QEvent::Type type : {QEvent::User, QEvent::Type(QEvent::User + 7), QEvent::None}) {
        QEvent other(type);
        EXPECT_EQ(engine.event(&other), plain.event(&other)) << int(type);
    }
    EXPECT_TRUE(log.empty());
}

} // namespace TovikAppEngineTest
