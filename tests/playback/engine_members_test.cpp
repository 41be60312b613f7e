// The engine's space, tag and schedule members: each built on the one before it, replaced by
// doubles, started and reset by the engine's operations; kept masters and space groups after
// project edits; and whole project cycles with every engine, stopped and running.
#include "engine_members_support.h"
#include "schedule_test_project.h"
#include "space_engine_test_support.h"

#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/schedule_engine.h"
#include "components/lx_engine/playback/tag_engine.h"

#include "scheduling/schedule_refresh_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace SpaceTest;

constexpr std::int32_t membersHalf = 0x8000;
constexpr std::int32_t membersOwnFade = PlaybackBase::ownFade;

// The hooks of the three engines on the integration engine, as texts ("tag set 0", "tag set
// gone 0", "schedule", "schedule gone" beside the space hooks); ticks are not logged.
class MemberHookLog : public SpaceEndpointLog
{
public:
    using SpaceEndpointLog::SpaceEndpointLog;
    void tick() override {}
    void tagSetLoaded(int tagSetId, bool, AbstractTagEngine&) override
    {
        log.push_back("tag set " + std::to_string(tagSetId));
    }
    void tagSetUnloaded(int tagSetId) override
    {
        log.push_back("tag set gone " + std::to_string(tagSetId));
    }
    void scheduleLoaded(ScheduleEngine&) override { log.push_back("schedule"); }
    void scheduleUnloaded() override { log.push_back("schedule gone"); }
};

// A space engine that records starts, releases, loads and clears ("start 4", "release 4").
class RecordingSpaceMember : public AbstractSpaceEngine
{
public:
    explicit RecordingSpaceMember(CallLog& log) : log(log) {}
    void startScene(unsigned int sceneId, int, long long) override
    {
        log.push_back("start " + std::to_string(sceneId));
    }
    void releaseScene(unsigned int sceneId, int, long long) override
    {
        log.push_back("release " + std::to_string(sceneId));
    }
    void load() override { log.push_back("space load"); }
    void clear() override { log.push_back("space clear"); }
    void initialiseGroupFader(std::uint8_t, GroupFader&,
                              const std::function<void(std::uint32_t)>&) override
    {
    }
    void cleanupGroupFader(std::uint8_t, GroupFader&,
                           const std::function<void(std::uint32_t)>&) override
    {
    }
    void clearGroupFaders() override {}
    void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>&) override {}
    CallLog& log;
};

// A schedule that records the clock it is given ("time 10:30").
class RecordingScheduleMember : public AbstractScheduleEngine
{
public:
    explicit RecordingScheduleMember(CallLog& log) : log(log) {}
    void loadProject() override { log.push_back("schedule load"); }
    void unloadProject() override { log.push_back("schedule unload"); }
    bool isSuppressed() const override { return false; }
    void processTime(const QDate&, const QTime& time, std::int64_t) override
    {
        log.push_back("time " + time.toString(QStringLiteral("HH:mm")).toStdString());
    }
    CallLog& log;
};

// Ends the program when the scope is not left in time: a lock taken twice on one thread
// never returns, and the test would wait for ever.
class MembersHangGuard
{
public:
    explicit MembersHangGuard(const char* what)
        : m_thread([this, what] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::seconds(120), [this] { return m_left; })) {
                  std::fprintf(stderr, "%s did not return: a lock is taken twice\n", what);
                  std::abort();
              }
          })
    {
    }
    ~MembersHangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_left = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_left = false;
    std::thread m_thread;
};

bitvector tagBits(const std::vector<std::uint32_t>& ids)
{
    bitvector bits(AbstractTagEngine::tagCount);
    for (std::uint32_t id : ids)
        bits.set(id);
    return bits;
}

// The engine's own members on an integration engine that logs their hooks, over a project
// whose groups, fixtures and scheduled events reach the engine as well.
class EngineMembersTest : public SpaceEngineTest
{
protected:
    void SetUp() override
    {
        SpaceEngineTest::SetUp();
        engine.setIntegrationEngine(std::make_unique<MemberHookLog>(calls));
        engine.setSpaceEngine(nullptr);
        spaces = dynamic_cast<SpaceEngine*>(engine.spaceEngine());
        ASSERT_NE(spaces, nullptr);
        // Making the members anew unloaded the first schedule.
        calls.clear();
    }

    void TearDown() override
    {
        if (engine.isRunning())
            engine.stop();
        // What the engines posted and no test took is not left for the next test.
        QCoreApplication::removePostedEvents(QCoreApplication::instance());
        SpaceEngineTest::TearDown();
    }

    TagEngine& tags() { return dynamic_cast<TagEngine&>(*engine.tagEngine()); }
    ScheduleEngine& schedule() { return dynamic_cast<ScheduleEngine&>(*engine.scheduleEngine()); }

    // Loads and forwards the edits of every kind the engine follows.
    void loadAll()
    {
        const bool first = watchers.empty();
        load();
        if (!first)
            return;
        for (Archive::ArrayId arrayId : {2u, 3u, 5u, 52u}) {
            auto watcher = std::make_unique<Archive::ArrayTransponder>(arrayId, dbId);
            watcher->callback = [this](const Archive::ArrayChangeSignal& change) {
                engine.onArrayChanged(change.arrayId, *change.changes);
            };
            watchers.push_back(std::move(watcher));
        }
    }

    void tagScene(Archive::ObjectId sceneId, std::uint32_t tagId)
    {
        edit<Scene>(sceneId, [tagId](Scene& scene) { scene.setTag(tagId, true); });
    }
    Archive::ObjectId addTagEvent(std::uint32_t tagId, const QTime& start, std::int64_t seconds)
    {
        return addCommitted(EngineMembers::scheduledEvent(Tovik::SchedulingEvent::tagTarget, tagId,
                                                          day, start, seconds));
    }

    // A command as the drain runs it: posted (waiting for it) while running, else at once.
    void send(PlaybackCommand command)
    {
        if (engine.isRunning())
            engine.postCommand(command, true);
        else
            engine.processCommand(command);
    }
    void send(PlaybackCommand::Code code) { send(PlaybackCommand(code)); }
    void activate(std::uint32_t tagId)
    {
        PlaybackCommand command(PlaybackCommand::ActivateTag);
        command.index = tagId;
        command.time = 50;
        send(std::move(command));
    }
    void clockAt(const QTime& time)
    {
        PlaybackCommand command(PlaybackCommand::SetScheduleDateTime);
        command.setHalves(std::int32_t(day.toJulianDay()), time.msecsSinceStartOfDay());
        send(std::move(command));
    }
    // Ends the edit; the engine applies it, on its thread while running.
    void endEdit()
    {
        engine.onEditEnded();
        if (!engine.isRunning()) {
            engine.applyPendingChanges();
            return;
        }
        // Two waiting syncs: the changes are applied at the start of an iteration.
        send(PlaybackCommand::SyncEngine);
        send(PlaybackCommand::SyncEngine);
    }

    std::int32_t sceneOf(int spaceId) { return spaces->getSpaceState(spaceId).sceneId; }

    const QDate day{2024, 3, 4};
};

// A space with tagged scenes 1 (tag 10, the set's default) and 2 (tag 11), and an event that
// puts tag 11 in force from 10:00 for an hour.
class TaggedSpaceTest : public EngineMembersTest
{
protected:
    void SetUp() override
    {
        EngineMembersTest::SetUp();
        addSpace(0, noSpace);
        addTag(10, 1);
        addTag(11, 2);
        addTagSet(0, 1, {10, 11});
        addStaticSceneIn(1, 0);
        addStaticSceneIn(2, 0);
        tagScene(1, 10);
        tagScene(2, 11);
        eventId = addTagEvent(11, QTime(10, 0), 3600);
    }

    Archive::ObjectId eventId = Archive::INVALID_OBJECT;
};

TEST_F(EngineMembersTest, AFreshEngineHasItsOwnMembersEachOnTheOneBefore)
{
    PlaybackEngine fresh;
    EXPECT_NE(dynamic_cast<SpaceEngine*>(fresh.spaceEngine()), nullptr);
    EXPECT_NE(dynamic_cast<TagEngine*>(fresh.tagEngine()), nullptr);
    EXPECT_NE(dynamic_cast<ScheduleEngine*>(fresh.scheduleEngine()), nullptr);
    EXPECT_NE(fresh.scheduleRefresher(), nullptr);
}

// The schedule activates a tag in the tag engine, which starts the tagged scene in the space
// engine: the three members reach one another, and the integration engine installed after
// construction hears each of them.
TEST_F(TaggedSpaceTest, TheScheduleReachesTheSpacesThroughTheTags)
{
    loadAll();
    EXPECT_EQ(calls, (CallLog{"create 0", "tag set 0", "schedule"}));
    send(PlaybackCommand::RestartEngine);
    EXPECT_EQ(sceneOf(0), 1);
    clockAt(QTime(10, 30));
    EXPECT_EQ(sceneOf(0), 2);
    EXPECT_EQ(engine.activeTags(), tagBits({11}));
    clockAt(QTime(11, 30));
    EXPECT_EQ(sceneOf(0), 1);
}

// Installing a member makes the members after it anew, of the engine's classes, on it; the
// members before it stay. A null member puts the engine's own class back.
TEST_F(TaggedSpaceTest, InstallingAMemberRebuildsTheMembersAfterIt)
{
    CallLog log;
    AbstractSpaceEngine* space = engine.spaceEngine();
    AbstractTagEngine* tag = engine.tagEngine();

    engine.setScheduleEngine(std::make_unique<RecordingScheduleMember>(log));
    EXPECT_EQ(engine.spaceEngine(), space);
    EXPECT_EQ(engine.tagEngine(), tag);
    clockAt(QTime(10, 30));
    EXPECT_EQ(log, CallLog{"time 10:30"});

    // The schedule is made again on the tag double and plays into it.
    auto tagDouble = std::make_unique<ScheduleTesting::RecordingTagEngine>();
    ScheduleTesting::RecordingTagEngine& recordedTags = *tagDouble;
    recordedTags.tagSets = {{10, 0}, {11, 0}};
    engine.setTagEngine(std::move(tagDouble));
    EXPECT_EQ(engine.spaceEngine(), space);
    ASSERT_NE(dynamic_cast<ScheduleEngine*>(engine.scheduleEngine()), nullptr);
    loadAll();
    clockAt(QTime(10, 30));
    activate(10);
    EXPECT_EQ(recordedTags.take(), (std::vector<std::string>{"tag 11", "tag 10"}));

    // The tags and the schedule are made again on the space double.
    log.clear();
    engine.setSpaceEngine(std::make_unique<RecordingSpaceMember>(log));
    ASSERT_NE(dynamic_cast<TagEngine*>(engine.tagEngine()), nullptr);
    ASSERT_NE(dynamic_cast<ScheduleEngine*>(engine.scheduleEngine()), nullptr);
    engine.loadProgramming(QStringLiteral("/p"), false);
    send(PlaybackCommand::RestartEngine);
    clockAt(QTime(10, 30));
    clockAt(QTime(11, 30));
    EXPECT_EQ(log, (CallLog{"space load", "start 1", "start 2", "start 1"}));

    for (const auto& install :
         std::vector<std::function<void()>>{[this] { engine.setScheduleEngine(nullptr); },
                                            [this] { engine.setTagEngine(nullptr); },
                                            [this] { engine.setSpaceEngine(nullptr); }}) {
        install();
        EXPECT_NE(dynamic_cast<TagEngine*>(engine.tagEngine()), nullptr);
        EXPECT_NE(dynamic_cast<ScheduleEngine*>(engine.scheduleEngine()), nullptr);
    }
    EXPECT_NE(dynamic_cast<SpaceEngine*>(engine.spaceEngine()), nullptr);
}

// A loaded member that is replaced, and every member after it, first drops what it registered
// with the integration engine, the latest first.
TEST_F(TaggedSpaceTest, AReplacedMemberLeavesTheIntegrationsFirst)
{
    loadAll();
    calls.clear();
    CallLog log;
    engine.setSpaceEngine(std::make_unique<RecordingSpaceMember>(log));
    EXPECT_EQ(calls, (CallLog{"schedule gone", "tag set gone 0", "destroy 0"}));
    calls.clear();
    engine.loadProgramming(QStringLiteral("/p"), false);
    engine.setTagEngine(nullptr);
    EXPECT_EQ(calls, (CallLog{"tag set 0", "schedule", "schedule gone", "tag set gone 0"}));
    EXPECT_EQ(log, (CallLog{"space load"}));
}

// The restart command switches the tags' scene control on and every space chooses its scene;
// closing the project (and the reset command alike) forgets the schedule's day and switches
// it off again, so a tag no longer changes the scene. The refresher reaches the same schedule.
TEST_F(TaggedSpaceTest, RestartStartsSceneSupportAndClosingStopsIt)
{
    loadAll();
    EXPECT_EQ(engine.activeTags(), tagBits({10}));
    EXPECT_EQ(sceneOf(0), -1);
    send(PlaybackCommand::RestartEngine);
    EXPECT_TRUE(tags().isSceneControlOn());
    EXPECT_EQ(sceneOf(0), 1);

    engine.activateTagNow(11, membersOwnFade, 300);
    EXPECT_EQ(sceneOf(0), 2);
    EXPECT_EQ(engine.activeTags(), tagBits({11}));

    const auto refresher = engine.scheduleRefresher();
    ASSERT_NE(refresher, nullptr);
    refresher->refreshTime(day, QTime(10, 45));
    EXPECT_EQ(schedule().lastTime(), QDateTime(day, QTime(10, 45), Qt::UTC));
    EXPECT_TRUE(refresher->hasInstances(std::int32_t(eventId)));

    for (const auto& close :
         std::vector<std::function<void()>>{[this] { engine.clearScheduleAndTags(); },
                                            [this] { send(PlaybackCommand::ResetEngine); }}) {
        send(PlaybackCommand::RestartEngine);
        clockAt(QTime(10, 45));
        close();
        EXPECT_FALSE(tags().isSceneControlOn());
        EXPECT_TRUE(schedule().lastTime().isNull());
        EXPECT_TRUE(schedule().windowStart().isNull());
        const std::int32_t playing = sceneOf(0);
        engine.activateTagNow(10, membersOwnFade, 400);
        EXPECT_EQ(engine.activeTags(), tagBits({10}));
        EXPECT_EQ(sceneOf(0), playing);
    }

    calls.clear();
    engine.startIntegrations();
    EXPECT_EQ(calls, CallLog{"integration rebuild"});
}

// After the reset command the quiet restart switches the tags' scene control on again: every
// space chooses its scene from the active tags once more.
TEST_F(TaggedSpaceTest, QuietRestartStartsSceneSupportAgainAfterAReset)
{
    loadAll();
    send(PlaybackCommand::RestartEngine);
    engine.activateTagNow(11, membersOwnFade, 300);
    ASSERT_EQ(sceneOf(0), 2);
    send(PlaybackCommand::ResetEngine);
    EXPECT_FALSE(tags().isSceneControlOn());
    EXPECT_EQ(sceneOf(0), -1);

    send(PlaybackCommand::RestartEngineQuietly);
    EXPECT_TRUE(tags().isSceneControlOn());
    EXPECT_EQ(engine.activeTags(), tagBits({11}));
    EXPECT_EQ(sceneOf(0), 2);
}

// Kept space masters reach the elements of the spaces as loaded, with or without a clear in
// between, and the spaces show their levels.
TEST_F(EngineMembersTest, KeptSpaceMastersReachTheLoadedSpaces)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    const std::uint32_t elements[] = {addFixtureIn(0, intensityModel).front(),
                                      addFixtureIn(1, intensityModel).front()};
    for (const bool clearFirst : {false, true}) {
        SCOPED_TRACE(clearFirst ? "cleared" : "reloaded");
        loadAll();
        engine.setGroupFader(GroupFaderKeys::forSpace(0), 100, membersHalf, 0, 0);
        engine.tick(106);
        const GroupFader& master = engine.groupFaderTable().at(GroupFaderKeys::forSpace(0));
        if (clearFirst)
            engine.clearProgramming();
        spaces->postChanges();
        events.take();
        calls.clear();

        engine.loadProgramming(QStringLiteral("/p"), true);

        for (const std::uint32_t element : elements) {
            const auto& masters = engine.playFixElement(element)->masters;
            EXPECT_EQ(std::count(masters.begin(), masters.end(), &master), 1) << element;
        }
        EXPECT_EQ(master.users, 2);
        for (const std::uint32_t space : {0u, 1u}) {
            EXPECT_EQ(recordOf(space).groupFaders.count(&master), 1u) << space;
            EXPECT_EQ(recordOf(space).level, membersHalf) << space;
            EXPECT_EQ(spaces->getSpaceState(int(space)).levelPercent, 50) << space;
        }
        spaces->postChanges();
        const auto seen = events.take();
        ASSERT_EQ(seen.states.size(), 1u);
        EXPECT_EQ(seen.states.front().spaces, (std::set<std::uint32_t>{0, 1}));
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "master 0"), 1);
    }
}

// A Dependent space made under a space with a master takes the master's level at once.
TEST_F(EngineMembersTest, ASpaceMadeUnderAMasterTakesItsLevel)
{
    addSpace(0, noSpace);
    addFixtureIn(0, intensityModel);
    loadAll();
    engine.setGroupFader(GroupFaderKeys::forSpace(0), 100, membersHalf, 0, 0);
    engine.tick(106);
    const GroupFader& master = engine.groupFaderTable().at(GroupFaderKeys::forSpace(0));

    addSpace(2, 0, SpaceType::Dependent);
    const std::uint32_t element = addFixtureIn(2, intensityModel).front();
    endEdit();

    const auto& masters = engine.playFixElement(element)->masters;
    EXPECT_EQ(std::count(masters.begin(), masters.end(), &master), 1);
    EXPECT_EQ(recordOf(2).level, membersHalf);
    EXPECT_EQ(spaces->getSpaceState(2).levelPercent, 50);
}

// Made, moved and deleted space groups keep the spaces' group lists current.
TEST_F(EngineMembersTest, GroupEditsReachTheSpaceGroupLists)
{
    using Ids = std::vector<std::uint32_t>;
    addSpace(0, noSpace);
    addSpace(1, 0);
    addSpaceGroup(20, 0, {});
    addSpaceGroup(24, 1, {});
    loadAll();
    ASSERT_EQ(spaces->getChildGroupIds(0), Ids{20});

    addSpaceGroup(22, 1, {});
    addGroup(23, 9, {});
    addSpaceGroup(25, 40, {});
    endEdit();
    EXPECT_EQ(spaces->getChildGroupIds(1), (Ids{22, 24}));

    edit<Group>(20, [](Group& group) { group.setSpaceId(1); });
    endEdit();
    EXPECT_TRUE(spaces->getChildGroupIds(0).empty());
    EXPECT_EQ(spaces->getChildGroupIds(1), (Ids{20, 22, 24}));

    edit<Group>(22, [](Group& group) { group.setSpaceId(40); });
    edit<Group>(25, [](Group& group) { group.setSpaceId(0); });
    remove<Group>(24);
    endEdit();
    EXPECT_EQ(spaces->getChildGroupIds(0), Ids{25});
    EXPECT_EQ(spaces->getChildGroupIds(1), Ids{20});
}

// Three spaces (a Dependent and an Independent child), tagged scenes, an Off scene, a space
// group and events for a tag and a scene; then loading, commands, edits of every kind the
// engines follow, a reload with kept masters and the closing, while another thread reads and
// the log lines name objects through a hook that reads the engines' states. Nothing may take
// a lock that its thread already holds.
class ProjectCycleTest : public EngineMembersTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        EngineMembersTest::SetUp();
        addSpace(0, noSpace);
        addSpace(1, 0, SpaceType::Dependent);
        addSpace(2, 0, SpaceType::Independent);
        for (std::uint32_t space : {0u, 1u, 2u})
            addFixtureIn(space, intensityModel);
        addStaticSceneIn(3, 0, Scene::Off);
        for (const auto& [scene, space] :
             {std::pair<Archive::ObjectId, std::uint32_t>{4, 0}, {5, 0}, {6, 1}, {7, 2}})
            addStaticSceneIn(scene, space);
        for (const std::uint32_t tag : {10u, 11u, 12u})
            addTag(tag, tag - 9);
        addTagSet(0, 1, {10, 11, 12});
        tagScene(4, 10);
        tagScene(5, 11);
        tagScene(6, 11);
        tagScene(7, 12);
        addSpaceGroup(20, 0, {});
        addTagEvent(11, QTime(10, 0), 3600);
        addCommitted(EngineMembers::scheduledEvent(Tovik::SchedulingEvent::sceneTarget, 7, day,
                                                   QTime(11, 0), 3600));
        engine.setDisplayNameHook([this](Archive::ArrayId, std::uint32_t) {
            const SpaceState state = spaces->getSpaceState(0);
            return QStringLiteral("named %1 %2")
                .arg(state.sceneId)
                .arg(engine.activeTags().count());
        });
    }

    void startReading()
    {
        reader = std::thread([this] {
            for (int i = 0; i < 10'000'000 && !stopReading.load(); ++i) {
                engine.fixtureIdOfNumber(1);
                engine.timelineRecordCount();
                engine.groupFaderLevelPercent(GroupFaderKeys::forSpace(0));
                spaces->getSpaceState(i % 3);
                spaces->getChildGroupIds(0);
                spaces->sceneIdOfNumber(204);
                engine.activeTags();
                std::this_thread::yield();
            }
        });
    }
    void stopReadingNow()
    {
        stopReading.store(true);
        if (reader.joinable())
            reader.join();
    }
    void TearDown() override
    {
        stopReadingNow();
        EngineMembersTest::TearDown();
    }

    std::thread reader;
    std::atomic<bool> stopReading{false};
};

TEST_P(ProjectCycleTest, LoadEditAndCloseWithEveryEngine)
{
    const bool running = GetParam();
    MembersHangGuard guard(running ? "the running cycle" : "the stopped cycle");
    TriggerLogCapture logged;
    startReading();

    loadAll();
    if (running) {
        engine.start();
        ASSERT_TRUE(engine.isRunning());
        engine.setHold(false);
    }
    send(PlaybackCommand::RestartEngine);
    EXPECT_EQ(sceneOf(0), 4);
    activate(11);
    EXPECT_EQ(sceneOf(0), 5);
    clockAt(QTime(10, 30));
    clockAt(QTime(11, 30));
    EXPECT_EQ(sceneOf(2), 7);
    PlaybackCommand master(PlaybackCommand::SetGroupFader);
    master.index = GroupFaderKeys::forSpace(0);
    master.value = membersHalf;
    send(std::move(master));
    PlaybackCommand suppress(PlaybackCommand::SetScheduleSuppressed);
    suppress.index = 1;
    send(std::move(suppress));
    send(PlaybackCommand(PlaybackCommand::SetScheduleSuppressed));

    // Edits of every kind the three engines follow.
    edit<Space>(1, [](Space& space) { space.setUserId(UserObjectId(150, QStringLiteral("S"))); });
    addStaticSceneIn(8, 1);
    tagScene(8, 12);
    addTag(13, 4);
    edit<CustomTagSet>(0, [](CustomTagSet& set) { set.setTagIds({10, 11, 12, 13}); });
    addSpaceGroup(21, 1, {});
    addTagEvent(12, QTime(12, 0), 60);
    addFixtureIn(1, intensityModel);
    remove<Scene>(5);
    endEdit();
    EXPECT_EQ(spaces->getChildGroupIds(1), std::vector<std::uint32_t>{21});
    EXPECT_EQ(spaces->spaceIdOfNumber(150), 1);
    clockAt(QTime(12, 0, 30));
    EXPECT_EQ(engine.activeTags(), tagBits({12}));

    if (running)
        engine.stop();
    engine.loadProgramming(QStringLiteral("/p"), true);
    engine.clearScheduleAndTags();
    engine.clearProgramming();
    engine.loadProgramming(QStringLiteral("/p"), false);
    engine.clearScheduleAndTags();
    engine.clearProgramming();
    stopReadingNow();

    EXPECT_EQ(spaces->getSpaceState(0), (SpaceState{0, -1, 0, 0}));
    EXPECT_TRUE(spaces->getChildGroupIds(0).empty());
    EXPECT_TRUE(engine.activeTags().none());
    EXPECT_FALSE(tags().isSceneControlOn());
    EXPECT_TRUE(schedule().lastTime().isNull());
    EXPECT_FALSE(schedule().isSuppressed());
    EXPECT_GE(countTextsWith(logged.lines, "named"), 1u);
}

INSTANTIATE_TEST_SUITE_P(StoppedAndRunning, ProjectCycleTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Running") : std::string("Stopped");
                         });

} // namespace
