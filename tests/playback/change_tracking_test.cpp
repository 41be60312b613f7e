#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/text_generator.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/programming/text_slot_values.h"

#include "engine_test_project.h"
#include "recording_output_driver.h"

#include "archive/array_transponder.h"
#include "archive/object_access.h"
#include "archive/object_transponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t batchOpen = PlaybackEngine::batchOpenBit;

// The calls the change application makes of the services, in order, as short texts.
using ServiceLog = std::vector<std::string>;

void note(ServiceLog* log, const std::string& call)
{
    if (log != nullptr)
        log->push_back(call);
}

class CountingTagEngine : public AbstractTagEngine
{
public:
    void requestScene(unsigned int, int, bool, long long) override {}
    void withdrawScene(unsigned int, int, long long) override {}
    int getTagSet(unsigned int) const override { return -1; }
    int getActiveTag(unsigned int) const override { return -1; }
    bool isTagActive(unsigned int) const override { return false; }
    void activateTag(unsigned int, int, long long) override {}
    explicit CountingTagEngine(int& rebuilds, ServiceLog* log = nullptr)
        : rebuilds(rebuilds), log(log)
    {
    }
    void load() override {}
    void clear() override {}
    bitvector getActiveTags() const override { return bitvector(); }
    void processChanges(Archive::ArrayId arrayId, const Archive::ArrayObjectChanges&) override
    {
        note(log, "tag " + std::to_string(arrayId));
    }
    void rebuildIfNeeded(std::int64_t) override
    {
        ++rebuilds;
        note(log, "tag rebuild");
    }
    int& rebuilds;
    ServiceLog* log;
};

// Attaches space masters to the elements of its masks, which take the next members when they
// are rebuilt, as the space engine's masks follow the project only then.
class MemberSpaceEngine : public AbstractSpaceEngine
{
public:
    void startScene(unsigned int, int, long long) override {}
    void releaseScene(unsigned int, int, long long) override {}
    explicit MemberSpaceEngine(std::vector<std::uint32_t> members, ServiceLog* log = nullptr)
        : members(members), next(std::move(members)), log(log)
    {
    }
    void load() override {}
    void clear() override {}
    void processChanges(Archive::ArrayId arrayId, const Archive::ArrayObjectChanges&) override
    {
        note(log, "space " + std::to_string(arrayId));
    }
    void refreshTimelinePlaybacks() override { note(log, "space timelines"); }
    void initialiseGroupFader(std::uint8_t, GroupFader&,
                              const std::function<void(std::uint32_t)>& attach) override
    {
        note(log, "space attach");
        for (std::uint32_t id : members)
            attach(id);
    }
    void cleanupGroupFader(std::uint8_t, GroupFader&,
                           const std::function<void(std::uint32_t)>& detach) override
    {
        note(log, "space detach");
        ++detaches;
        for (std::uint32_t id : members)
            detach(id);
    }
    void clearGroupFaders() override {}
    void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>&) override {}
    void rebuildMasks() override
    {
        ++maskRebuilds;
        members = next;
        note(log, "space masks");
    }
    std::vector<std::uint32_t> members;
    std::vector<std::uint32_t> next;
    ServiceLog* log;
    int maskRebuilds = 0;
    int detaches = 0;
};

class RecordingScheduleEngine : public AbstractScheduleEngine
{
public:
    explicit RecordingScheduleEngine(ServiceLog& log) : log(log) {}
    void loadProject() override {}
    void unloadProject() override {}
    void processChanges(Archive::ArrayId arrayId, const Archive::ArrayObjectChanges&) override
    {
        log.push_back("schedule " + std::to_string(arrayId));
    }
    void processProjectPropertiesChanges(std::int64_t) override
    {
        log.push_back("schedule properties");
    }
    void processScheduleChanges(std::int64_t) override { log.push_back("schedule events"); }
    bool isSuppressed() const override { return false; }
    ServiceLog& log;
};

class RecordingBindings : public AbstractIntegrationEngine
{
public:
    explicit RecordingBindings(ServiceLog& log) : log(log) {}
    void rebuild() override {}
    void tick() override {}
    void applyBindingChanges(const Archive::ArrayObjectChanges& changes) override
    {
        log.push_back("bindings " + std::to_string(changes.size()));
    }
    void clear() override {}
    void addSource(const std::shared_ptr<IntegrationSource>&) override {}
    void removeSource(const std::shared_ptr<IntegrationSource>&) override {}
    void addSink(const std::shared_ptr<IntegrationSink>&) override {}
    void removeSink(const std::shared_ptr<IntegrationSink>&) override {}
    ServiceLog& log;
};

// A loaded engine that receives the database's real array changes of the watched arrays; the
// test ends each edit itself, as the application engine does after a commit.
class ChangeTrackingTest : public EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineProjectTest::SetUp();
        rgbModel = addModel({{1, 0}, {2, 0}, {3, 0}});
    }

    void load()
    {
        engine.loadProgramming(QStringLiteral("/p"), false);
        for (Archive::ArrayId arrayId : {2u, 5u, 6u, 14u, 15u, 19u, 30u, 32u, 54u}) {
            auto watcher = std::make_unique<Archive::ArrayTransponder>(arrayId, dbId);
            watcher->callback = [this](const Archive::ArrayChangeSignal& change) {
                engine.onArrayChanged(change.arrayId, *change.changes);
            };
            watchers.push_back(std::move(watcher));
        }
    }

    void endEditAndApply()
    {
        engine.onEditEnded();
        engine.applyPendingChanges();
    }

    OutputTest::RecordingDriverFactory drivers;
    PlaybackEngine engine;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> watchers;
    Archive::ObjectId rgbModel = Archive::INVALID_OBJECT;
};

ObjectSlot slotOf(Archive::ArrayId arrayId, Archive::ObjectId id, int dbId)
{
    return Archive::findObject(arrayId, id, dbId).slot();
}

} // namespace

// Each typed array sets its own bit with the batch-open bit; array 0 only for id 0; object 1 of
// array 37 sets 0x1000; arrays without a kind set the batch-open bit alone.
TEST_F(ChangeTrackingTest, NotificationsSetTheBitsOfTheirKind)
{
    struct Case
    {
        Archive::ArrayId arrayId;
        std::uint32_t bit;
    };
    const Case cases[] = {
        {19, 0x1},      {30, 0x2},      {15, 0x4},     {3, 0x8},        {14, 0x10},
        {5, 0x20},      {6, 0x40},      {2, 0x80},     {32, 0x100},     {31, 0x200},
        {33, 0x400},    {9, 0x800},     {38, 0x2000},  {36, 0x4000},    {23, 0x8000},
        {8, 0x10000},   {43, 0x20000},  {45, 0x40000}, {48, 0x80000},   {46, 0x100000},
        {47, 0x200000}, {52, 0x400000}, {4, 0x800000}, {53, 0x2000000}, {54, 0x4000000},
        {99, 0},
    };
    for (const Case& c : cases) {
        PlaybackEngine fresh;
        fresh.onArrayChanged(c.arrayId, {});
        EXPECT_EQ(fresh.pendingChanges(), c.bit | batchOpen) << "array " << c.arrayId;
    }

    PlaybackEngine project;
    project.onArrayChanged(0, {Archive::ArrayObjectChange{5, {}, {}}});
    EXPECT_EQ(project.pendingChanges(), batchOpen);
    project.onArrayChanged(0, {Archive::ArrayObjectChange{0, {}, {}}});
    EXPECT_EQ(project.pendingChanges(), 0x1000000u | batchOpen);

    PlaybackEngine singleton;
    singleton.onObjectChanged(37, 2, {}, {});
    EXPECT_EQ(singleton.pendingChanges(), batchOpen);
    singleton.onObjectChanged(37, 1, {}, {});
    EXPECT_EQ(singleton.pendingChanges(), 0x1000u | batchOpen);
    singleton.onEditEnded();
    EXPECT_EQ(singleton.pendingChanges(), 0x1000u);
}

// Nothing is applied while the edit is open, however many iterations pass; once it ended the
// next one applies it and empties the word. A number change only re-keys the number map.
TEST_F(ChangeTrackingTest, AnOpenEditIsNotAppliedAndANumberChangeReKeysTheMap)
{
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> elements =
        addFixture(rgbModel, 7, Fixture::notDali, &fixtureId);
    load();
    int lookups = 0;
    engine.setElementPatchLookup([&lookups](std::uint32_t) {
        ++lookups;
        return std::vector<PlaybackEngine::UniversePatchRecord>();
    });
    PlayFixElement* before = engine.playFixElement(elements.at(0));
    ASSERT_NE(before, nullptr);

    edit<Fixture>(fixtureId, [](Fixture& fixture) {
        fixture.setUserId(UserObjectId(9, QStringLiteral("Fixture")));
    });
    for (int i = 0; i < 5; ++i)
        engine.applyPendingChanges();
    EXPECT_EQ(engine.fixtureIdOfNumber(7), std::int32_t(fixtureId));
    EXPECT_EQ(engine.pendingChanges(), 0x80u | batchOpen);

    endEditAndApply();
    EXPECT_EQ(engine.pendingChanges(), 0u);
    EXPECT_EQ(engine.fixtureIdOfNumber(7), -1);
    EXPECT_EQ(engine.fixtureIdOfNumber(9), std::int32_t(fixtureId));
    EXPECT_EQ(engine.playFixElement(elements.at(0)), before);
    EXPECT_EQ(lookups, 0);
}

// The holders of the change mutex (the load, the change application, the queries) read the
// database, and the database delivers its notifications with its own locks held: a commit
// must record its changes while the change mutex is held elsewhere, not wait for it.
TEST_F(ChangeTrackingTest, ACommitRecordsWhileTheChangeMutexIsHeld)
{
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    addFixture(rgbModel, 7, Fixture::notDali, &fixtureId);
    load();
    std::unique_lock<std::mutex> held(engine.changeMutex());
    auto committed = std::async(std::launch::async, [&] {
        edit<Fixture>(fixtureId, [](Fixture& fixture) {
            fixture.setUserId(UserObjectId(9, QStringLiteral("Fixture")));
        });
        engine.onEditEnded();
    });
    const bool recorded = committed.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // While it is held the holder still reads the database.
    EXPECT_TRUE(Archive::findObject<Fixture>(fixtureId, dbId));
    held.unlock();
    committed.wait();
    ASSERT_TRUE(recorded) << "the commit waited for the change mutex";
    EXPECT_EQ(engine.pendingChanges(), 0x80u);
    engine.applyPendingChanges();
    EXPECT_EQ(engine.pendingChanges(), 0u);
    EXPECT_EQ(engine.fixtureIdOfNumber(9), std::int32_t(fixtureId));
}

// A new model refreshes the elements and binds them again from the patch cache's records.
TEST_F(ChangeTrackingTest, AModelChangeBindsTheElementsAgain)
{
    const Archive::ObjectId dimmerModel = addModel({{1, 0}});
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    addFixture(rgbModel, 1, Fixture::notDali, &fixtureId);
    addController(1);
    const Archive::ObjectId universeId = addUniverse(1, OutputDriverType::ArtNet, 0);
    load();
    std::vector<std::uint32_t> asked;
    engine.setElementPatchLookup([&](std::uint32_t elementId) {
        asked.push_back(elementId);
        const PatchRecord record(elementId, 0, 0, 1);
        return std::vector<PlaybackEngine::UniversePatchRecord>{
            {Archive::findObject<Universe>(universeId, dbId), {record}}};
    });
    edit<Fixture>(fixtureId, [&](Fixture& fixture) { fixture.setModel(dimmerModel); });
    endEditAndApply();
    // The new model may give the fixture new elements: the current ones are asked for.
    EXPECT_EQ(asked, Archive::findObject<Fixture>(fixtureId, dbId)->elementIds());
    EXPECT_FALSE(asked.empty());
}

// Without the patch cache's lookup the universes' own patches name the records to bind again,
// so the channels read the new model's parameters and not the ones the elements dropped.
TEST_F(ChangeTrackingTest, AModelChangeWithoutALookupBindsFromTheUniversesPatches)
{
    const Archive::ObjectId panModel = addModel({{8, 0x60}, {9, 0x70}});
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    const std::uint32_t element = addFixture(rgbModel, 1, Fixture::notDali, &fixtureId).front();
    const Archive::ObjectId controller = addController(1);
    addUniverse(controller, OutputDriverType::ArtNet, 4, {PatchRecord(element, 0, 10, 2)});
    load();
    edit<Fixture>(fixtureId, [&](Fixture& fixture) { fixture.changeModel(panModel); });
    endEditAndApply();
    engine.tick(0);
    engine.tick(6);
    const auto frames = drivers.log->framesOf(UniverseAddress(OutputDriverType::ArtNet, 4));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().bytes[10], 0x60);
    EXPECT_EQ(frames.back().bytes[11], 0x70);
}

TEST_F(ChangeTrackingTest, GroupsAndPlaybackGroupsFollowTheirEdits)
{
    addGroup(4, 11, {});
    load();
    edit<Group>(4, [](Group& group) { group.setUserId(UserObjectId(12, QStringLiteral("G"))); });
    addPlaybackGroup(3, QStringLiteral("Lobby"));
    endEditAndApply();
    EXPECT_EQ(engine.groupIdOfNumber(11), -1);
    EXPECT_EQ(engine.groupIdOfNumber(12), 4);
    EXPECT_NE(engine.playbackGroupIdOfNumber(3), -1);

    remove<Group>(4);
    endEditAndApply();
    EXPECT_EQ(engine.groupIdOfNumber(12), -1);
}

TEST_F(ChangeTrackingTest, ADeletedCrossfadePathKeepsItsLastObject)
{
    addCommitted(Archive::ObjectPtr<CrossfadePath>::create(), 3);
    load();
    const CrossfadePath* last = engine.crossfadePath(3);
    ASSERT_NE(last, nullptr);
    remove<CrossfadePath>(3);
    endEditAndApply();
    EXPECT_EQ(engine.crossfadePath(3), last);

    addCommitted(Archive::ObjectPtr<CrossfadePath>::create(), 4);
    endEditAndApply();
    EXPECT_NE(engine.crossfadePath(4), nullptr);
}

// A kind without a step of its own still makes the tag engine re-evaluate, once per application.
TEST_F(ChangeTrackingTest, ALayoutEditStillRebuildsTheTags)
{
    int rebuilds = 0;
    engine.setTagEngine(std::make_unique<CountingTagEngine>(rebuilds));
    load();
    engine.onArrayChanged(23, {});
    engine.applyPendingChanges();
    EXPECT_EQ(rebuilds, 0);
    endEditAndApply();
    EXPECT_EQ(rebuilds, 1);
    engine.applyPendingChanges();
    EXPECT_EQ(rebuilds, 1);
}

// One edit deletes a controller and moves its universe to another: the universe leaves the
// kept-aside output set before that set is destroyed, and joins the other controller's.
TEST_F(ChangeTrackingTest, AUniverseMovesOffADeletedController)
{
    addController(1);
    addController(2);
    const Archive::ObjectId universeId = addUniverse(1, OutputDriverType::ArtNet, 0);
    load();
    ASSERT_NE(engine.outputSet(1), nullptr);
    const auto type = static_cast<std::uint16_t>(OutputDriverType::ArtNet);
    ASSERT_EQ(engine.outputSet(1)->universeCount(type), 1);

    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(19, Archive::findObject<Controller>(1, dbId), dbId);
        Archive::editObject<Universe>(universeId, dbId)->setControllerId(2);
        transaction.commit();
    }
    endEditAndApply();
    EXPECT_EQ(engine.outputSet(1), nullptr);
    ASSERT_NE(engine.outputSet(2), nullptr);
    EXPECT_EQ(engine.outputSet(2)->universeCount(type), 1);

    remove<Universe>(universeId);
    endEditAndApply();
    EXPECT_EQ(engine.outputSet(2)->universeCount(type), 0);
}

TEST_F(ChangeTrackingTest, ControllersAndFixtureElementsAreCreatedAndDestroyed)
{
    load();
    addController(5);
    endEditAndApply();
    EXPECT_NE(engine.outputSet(5), nullptr);

    // Fixture elements have no array watcher: their changes are forwarded by hand.
    const std::vector<std::uint32_t> elements = addFixture(rgbModel, 1);
    Archive::ArrayObjectChanges added;
    for (std::uint32_t id : elements)
        added.insert({id, slotOf(3, id, dbId), {}});
    engine.onArrayChanged(3, added);
    endEditAndApply();
    ASSERT_NE(engine.playFixElement(elements.at(0)), nullptr);

    Archive::ArrayObjectChanges removed;
    for (std::uint32_t id : elements)
        removed.insert({id, {}, slotOf(3, id, dbId)});
    engine.onArrayChanged(3, removed);
    endEditAndApply();
    EXPECT_EQ(engine.playFixElement(elements.at(0)), nullptr);
}

// Ids beyond the engine's tables (40 controllers, 2000 fixture elements), entries with neither
// version and a batch ended twice are ignored or applied once.
TEST_F(ChangeTrackingTest, BadChangeSetsAreIgnored)
{
    load();
    const std::vector<std::uint32_t> elements = addFixture(rgbModel, 1);
    const ObjectSlot element = slotOf(3, elements.at(0), dbId);
    engine.onArrayChanged(
        19, {Archive::ArrayObjectChange{40, element, {}}, Archive::ArrayObjectChange{41, {}, {}}});
    engine.onArrayChanged(3, {Archive::ArrayObjectChange{2000, element, {}},
                              Archive::ArrayObjectChange{1999, {}, {}}});
    engine.onArrayChanged(30, {Archive::ArrayObjectChange{7, {}, {}}});
    // An object of another class counts as absent.
    engine.onArrayChanged(15, {Archive::ArrayObjectChange{2, element, {}}});
    endEditAndApply();
    engine.onEditEnded();
    engine.applyPendingChanges();
    EXPECT_EQ(engine.outputSets().size(), 0u);
    EXPECT_EQ(engine.playFixElements().size(), 0u);
    EXPECT_EQ(engine.timelines().size(), 0u);
    EXPECT_EQ(engine.pendingChanges(), 0u);
}

// The project properties are taken on the engine thread's application, not on notification:
// an object change sets the slot-0 parameter and tells the schedule; an array change of array
// 0 only moves the sun-event site.
TEST_F(ChangeTrackingTest, ProjectPropertiesWaitForTheApplication)
{
    ServiceLog log;
    engine.setScheduleEngine(std::make_unique<RecordingScheduleEngine>(log));
    setProjectProperties(10);
    load();
    ASSERT_EQ(engine.overridePlayback(0)->properties.value1, 10);
    edit<ProjectProperties>(0, [](ProjectProperties& p) { p.setMainPlaybackValue(20); });
    engine.onObjectChanged(0, 0, slotOf(0, 0, dbId), {});
    EXPECT_EQ(engine.overridePlayback(0)->properties.value1, 10);
    EXPECT_EQ(engine.pendingChanges(), PlaybackEngine::projectPropertiesPendingBit | batchOpen);
    EXPECT_TRUE(log.empty());
    endEditAndApply();
    EXPECT_EQ(engine.overridePlayback(0)->properties.value1, 20);
    EXPECT_EQ(log, ServiceLog{"schedule properties"});

    log.clear();
    edit<ProjectProperties>(0, [](ProjectProperties& p) { p.setMainPlaybackValue(30); });
    engine.onArrayChanged(0, {Archive::ArrayObjectChange{0, slotOf(0, 0, dbId), {}}});
    EXPECT_EQ(engine.pendingChanges(), 0x1000000u | batchOpen);
    endEditAndApply();
    EXPECT_EQ(engine.overridePlayback(0)->properties.value1, 20);
    EXPECT_TRUE(log.empty());
}

TEST_F(ChangeTrackingTest, CuelistsAndStaticScenesFollowTheirEdits)
{
    load();
    addCuelist(6);
    addStaticScene(8, 2);
    endEditAndApply();
    EXPECT_NE(engine.timelines().at(6), nullptr);
    EXPECT_NE(engine.staticScenes().at(8), nullptr);
    EXPECT_EQ(engine.staticSceneIdOfNumber(2), 8);
    edit<StaticScene>(8, [](StaticScene& scene) {
        scene.setUserObjectId(UserObjectId(3, QStringLiteral("Scene")));
    });
    endEditAndApply();
    EXPECT_EQ(engine.staticSceneIdOfNumber(2), -1);
    EXPECT_EQ(engine.staticSceneIdOfNumber(3), 8);

    remove<Cuelist>(6);
    remove<StaticScene>(8);
    endEditAndApply();
    EXPECT_EQ(engine.timelines().at(6), nullptr);
    EXPECT_EQ(engine.staticScenes().at(8), nullptr);
    EXPECT_EQ(engine.staticSceneIdOfNumber(3), -1);

    addTimeline(6, 40);
    endEditAndApply();
    EXPECT_EQ(engine.timelineIdOfNumber(40), 6);
    edit<Timeline>(6, [](Timeline& timeline) {
        timeline.setUserObjectId(UserObjectId(41, QStringLiteral("Timeline")));
    });
    endEditAndApply();
    EXPECT_EQ(engine.timelineIdOfNumber(40), -1);
    EXPECT_EQ(engine.timelineIdOfNumber(41), 6);
}

// Space masters are detached before a space change and attached again after the masks were
// rebuilt, so they follow the space's new members; a fixture-instance change rebuilds the masks
// without touching the masters.
TEST_F(ChangeTrackingTest, SpaceMastersFollowTheSpacesMembers)
{
    const std::vector<std::uint32_t> elements = addFixture(rgbModel, 1);
    const std::vector<std::uint32_t> second = addFixture(rgbModel, 2);
    auto space = std::make_unique<MemberSpaceEngine>(std::vector<std::uint32_t>{elements.at(0)});
    MemberSpaceEngine* spaceEngine = space.get();
    engine.setSpaceEngine(std::move(space));
    GroupFader& master = engine.groupFaderTable()[GroupFaderKeys::forSpace(2)];
    engine.loadProgramming(QStringLiteral("/p"), true);
    const auto holds = [&](std::uint32_t id) {
        const auto& masters = engine.playFixElement(id)->masters;
        return std::find(masters.begin(), masters.end(), &master) != masters.end();
    };
    ASSERT_TRUE(holds(elements.at(0)));

    // The space moves to the second fixture: the master leaves the old members through the
    // space engine, before the masks change, and joins the new ones after.
    spaceEngine->next = {second.at(0)};
    engine.onArrayChanged(45, {});
    endEditAndApply();
    EXPECT_EQ(spaceEngine->maskRebuilds, 1);
    EXPECT_EQ(spaceEngine->detaches, 1);
    EXPECT_FALSE(holds(elements.at(0)));
    EXPECT_TRUE(holds(second.at(0)));
    EXPECT_EQ(master.users, 1);

    spaceEngine->next = {elements.at(0)};
    engine.onArrayChanged(4, {});
    endEditAndApply();
    EXPECT_EQ(spaceEngine->maskRebuilds, 2);
    EXPECT_EQ(spaceEngine->detaches, 1);
    EXPECT_TRUE(holds(second.at(0)));
    EXPECT_FALSE(holds(elements.at(0)));
}

// Notified in the reverse order, the service steps run in theirs once the edit has ended:
// cue lists, timelines, static scenes, frame arrays, project properties and scenes, spaces
// (masters detached first), tag sets, tags, masks (masters attached after), the tag rebuild and
// the bindings, the schedule events.
TEST_F(ChangeTrackingTest, TheStepsRunInTheirOrderOnceTheEditEnded)
{
    ServiceLog log;
    int rebuilds = 0;
    engine.setSpaceEngine(std::make_unique<MemberSpaceEngine>(std::vector<std::uint32_t>{}, &log));
    engine.setTagEngine(std::make_unique<CountingTagEngine>(rebuilds, &log));
    engine.setScheduleEngine(std::make_unique<RecordingScheduleEngine>(log));
    engine.setIntegrationEngine(std::make_unique<RecordingBindings>(log));
    load();
    engine.setGroupFader(GroupFaderKeys::forSpace(1), 0, 0x8000, 0, 0);
    log.clear();

    engine.onObjectChanged(0, 0, {}, {});
    for (Archive::ArrayId arrayId : {52u, 53u, 4u, 47u, 46u, 45u, 48u, 9u, 6u, 14u, 15u})
        engine.onArrayChanged(arrayId, {});
    engine.applyPendingChanges();
    EXPECT_TRUE(log.empty());

    endEditAndApply();
    const ServiceLog expected = {
        "space 15",   "space 14",       "space 6",     "space timelines", "schedule properties",
        "space 48",   "tag 48",         "schedule 48", "space detach",    "space 45",
        "tag 45",     "schedule 45",    "space 46",    "tag 46",          "schedule 46",
        "space 47",   "tag 47",         "space masks", "space attach",    "tag rebuild",
        "bindings 0", "schedule events"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(engine.pendingChanges(), 0u);
}

// Controllers and fixture elements come before universes: a universe added in the same edit as
// its controller and its fixture is bound to the new element.
TEST_F(ChangeTrackingTest, ANewUniverseBindsTheControllerAndElementsOfItsEdit)
{
    engine.loadProgramming(QStringLiteral("/p"), false);
    const Archive::ObjectId controller = addController();
    const std::vector<std::uint32_t> elements = addFixture(rgbModel, 1);
    const Archive::ObjectId universeId = addUniverse(controller, OutputDriverType::ArtNet, 0,
                                                     {PatchRecord(elements.at(0), 0, 4, 3)});
    engine.onArrayChanged(
        30, {Archive::ArrayObjectChange{universeId, slotOf(30, universeId, dbId), {}}});
    engine.onArrayChanged(
        3, {Archive::ArrayObjectChange{elements.at(0), slotOf(3, elements.at(0), dbId), {}}});
    engine.onArrayChanged(
        19, {Archive::ArrayObjectChange{controller, slotOf(19, controller, dbId), {}}});
    endEditAndApply();

    std::vector<OutputChannel> channels;
    ASSERT_TRUE(engine.getUniverseChannels(universeId, channels));
    ASSERT_GE(channels.size(), 8u);
    for (std::size_t channel = 3; channel < 8; ++channel)
        EXPECT_EQ(channels[channel].isBound(), channel >= 4 && channel < 7) << channel;
}

// A changed channel patch unbinds the entries that left it and binds those that joined it; the
// entries it kept stay bound.
TEST_F(ChangeTrackingTest, APatchChangeUnbindsTheGoneEntriesAndBindsTheNewOnes)
{
    const std::vector<std::uint32_t> first = addFixture(rgbModel, 1);
    const std::vector<std::uint32_t> second = addFixture(rgbModel, 2);
    const PatchRecord atZero(first.at(0), 0, 0, 3);
    const PatchRecord atTen(second.at(0), 0, 10, 3);
    const struct
    {
        const char* name;
        std::vector<PatchRecord> before;
        std::vector<PatchRecord> after;
        bool zeroBound;
        bool tenBound;
    } cases[] = {
        {"entry added", {atZero}, {atZero, atTen}, true, true},
        {"entry removed", {atZero, atTen}, {atZero}, true, false},
        {"entry replaced", {atZero}, {atTen}, false, true},
    };
    const Archive::ObjectId controller = addController();
    std::vector<Archive::ObjectId> universes;
    for (std::uint32_t i = 0; i < std::size(cases); ++i)
        universes.push_back(addUniverse(controller, OutputDriverType::ArtNet, i, cases[i].before));
    load();
    {
        Archive::EditTransaction transaction(dbId);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            auto universe = Archive::editObject<Universe>(universes[i], dbId);
            for (const PatchRecord& record : cases[i].before)
                universe->removePatchRecord(record);
            for (const PatchRecord& record : cases[i].after)
                universe->addPatchRecord(record);
        }
        transaction.commit();
    }
    endEditAndApply();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<OutputChannel> channels;
        ASSERT_TRUE(engine.getUniverseChannels(universes[i], channels)) << cases[i].name;
        ASSERT_GE(channels.size(), 13u) << cases[i].name;
        EXPECT_EQ(channels[0].isBound(), cases[i].zeroBound) << cases[i].name;
        EXPECT_EQ(channels[10].isBound(), cases[i].tenBound) << cases[i].name;
    }
}

// A DALI universe's patch gives the DALI element its addresses: a changed patch moves them, a
// deleted universe takes them away.
TEST_F(ChangeTrackingTest, DaliUniverseEditsMoveTheElementsAddresses)
{
    const std::vector<std::uint32_t> dali = addFixture(addModel({{0, 0}}), 1, 1);
    const Archive::ObjectId controller = addController();
    const Archive::ObjectId universeId =
        addUniverse(controller, OutputDriverType::Dali, 5, {PatchRecord(dali.at(0), 0, 7, 1)});
    load();
    const auto addresses = [&] {
        std::vector<int> found;
        const auto* element = dynamic_cast<DaliPlayFixElement*>(engine.playFixElement(dali.at(0)));
        if (element != nullptr) {
            for (const DaliPlayFixElement::Address& address : element->daliModel.addresses)
                found.push_back(address.address);
        }
        return found;
    };
    ASSERT_EQ(addresses(), std::vector<int>{7});

    edit<Universe>(universeId, [&](Universe& universe) {
        universe.removePatchRecord(PatchRecord(dali.at(0), 0, 7, 1));
        universe.addPatchRecord(PatchRecord(dali.at(0), 0, 9, 1));
    });
    endEditAndApply();
    EXPECT_EQ(addresses(), std::vector<int>{9});

    remove<Universe>(universeId);
    endEditAndApply();
    EXPECT_TRUE(addresses().empty());
}

// A frame-array change restarts the cue processing of the timelines that are active or running
// a cue: their elements go and their cues are walked again; the others are left alone.
TEST_F(ChangeTrackingTest, AFrameArrayChangeRestartsTheRunningTimelines)
{
    load();
    const struct
    {
        bool active;
        bool cueRunning;
        bool restarted;
    } cases[] = {
        {true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto playback = std::make_unique<TimelinePlayback>(engine, std::int32_t(i + 1));
        playback->active = cases[i].active;
        playback->cueRunning = cases[i].cueRunning;
        playback->cueIndex = 3;
        engine.timelines().set(std::int64_t(i + 1), std::move(playback));
    }
    engine.onArrayChanged(9, {});
    endEditAndApply();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TimelinePlayback* playback = engine.timelines().at(std::int64_t(i + 1));
        EXPECT_EQ(playback->cueIndex, cases[i].restarted ? -1 : 3) << i;
        EXPECT_EQ(playback->cueRunning, cases[i].restarted) << i;
        EXPECT_EQ(playback->active, cases[i].active) << i;
    }
}

// An edited static scene reaches its playback, which stays the same object.
TEST_F(ChangeTrackingTest, AnEditedStaticSceneIsGivenToItsPlayback)
{
    addStaticScene(8, 2);
    load();
    StaticScenePlayback* playback = engine.staticScenes().at(8);
    ASSERT_NE(playback, nullptr);
    edit<StaticScene>(8, [](StaticScene& scene) {
        scene.setUserObjectId(UserObjectId(3, QStringLiteral("Scene")));
    });
    endEditAndApply();
    EXPECT_EQ(engine.staticScenes().at(8), playback);
    EXPECT_EQ(playback->scene().get(), Archive::findObject<StaticScene>(8, dbId).get());
}

// Numbers exchanged within one edit find their new objects, and an object given a number that
// another holds does not take it (as at loading, the first keeps it).
TEST_F(ChangeTrackingTest, NumbersExchangedInOneEditFindTheirNewObjects)
{
    Archive::ObjectId fixtureA = 0;
    Archive::ObjectId fixtureB = 0;
    addFixture(rgbModel, 1, Fixture::notDali, &fixtureA);
    addFixture(rgbModel, 2, Fixture::notDali, &fixtureB);
    addGroup(4, 11, {});
    addGroup(5, 12, {});
    addStaticScene(8, 21);
    addStaticScene(9, 22);
    load();
    {
        Archive::EditTransaction transaction(dbId);
        const auto number = [](std::uint32_t n) { return UserObjectId(n, QStringLiteral("N")); };
        Archive::editObject<Fixture>(fixtureA, dbId)->setUserId(number(2));
        Archive::editObject<Fixture>(fixtureB, dbId)->setUserId(number(1));
        Archive::editObject<Group>(4, dbId)->setUserId(number(12));
        Archive::editObject<Group>(5, dbId)->setUserId(number(11));
        Archive::editObject<StaticScene>(8, dbId)->setUserObjectId(number(22));
        Archive::editObject<StaticScene>(9, dbId)->setUserObjectId(number(21));
        transaction.commit();
    }
    endEditAndApply();
    const struct
    {
        const char* kind;
        std::int32_t found;
        std::int32_t expected;
    } exchanged[] = {
        {"fixture 1", engine.fixtureIdOfNumber(1), std::int32_t(fixtureB)},
        {"fixture 2", engine.fixtureIdOfNumber(2), std::int32_t(fixtureA)},
        {"group 11", engine.groupIdOfNumber(11), 5},
        {"group 12", engine.groupIdOfNumber(12), 4},
        {"scene 21", engine.staticSceneIdOfNumber(21), 9},
        {"scene 22", engine.staticSceneIdOfNumber(22), 8},
    };
    for (const auto& c : exchanged)
        EXPECT_EQ(c.found, c.expected) << c.kind;

    addFixture(rgbModel, 1);
    addGroup(6, 11, {});
    endEditAndApply();
    EXPECT_EQ(engine.fixtureIdOfNumber(1), std::int32_t(fixtureB));
    EXPECT_EQ(engine.groupIdOfNumber(11), 5);
}

// A new model makes the elements with a DALI address anew from the new model's DALI record, in
// their places, keeping their faders, and binds them again from the patch cache; the play
// fixture elements of other fixtures are only refreshed.
TEST_F(ChangeTrackingTest, AModelChangeMakesTheDaliElementsAnew)
{
    const Archive::ObjectId tunableModel = addModel({{1, 0}, {2, 0}, {3, 0}}, 0x20);
    Archive::ObjectId daliId = 0;
    Archive::ObjectId plainId = 0;
    const std::vector<std::uint32_t> dali = addFixture(rgbModel, 1, 1, &daliId);
    const std::vector<std::uint32_t> plain = addFixture(rgbModel, 2, Fixture::notDali, &plainId);
    addGroup(3, 1, {FixOrGroupKey::fixture(daliId)});
    const Archive::ObjectId controller = addController();
    const PatchRecord daliEntry(dali.at(0), 0, 7, 1);
    const Archive::ObjectId universeId =
        addUniverse(controller, OutputDriverType::Dali, 5, {daliEntry});
    load();
    engine.setElementPatchLookup([&](std::uint32_t elementId) {
        std::vector<PlaybackEngine::UniversePatchRecord> records;
        if (elementId == daliEntry.elementId)
            records.push_back({Archive::findObject<Universe>(universeId, dbId), {daliEntry}});
        return records;
    });
    const GroupFaderKey groupKey = GroupFaderKeys::forGroup(3);
    engine.setGroupFader(groupKey, 0, 0x8000, 0, 0);
    GroupFader* fader = &engine.groupFaderTable().at(groupKey);
    const PlayFixElement* plainBefore = engine.playFixElement(plain.at(0));
    const auto order = [&] {
        std::vector<const PlayFixElement*> elements;
        engine.playFixElements().forEach(
            [&](const PlayFixElement& element) { elements.push_back(&element); });
        return elements;
    };
    ASSERT_EQ(order().front(), engine.playFixElement(dali.at(0)));

    for (Archive::ObjectId fixtureId : {daliId, plainId}) {
        edit<Fixture>(fixtureId, [&](Fixture& fixture) {
            const std::uint8_t daliType = fixture.daliType();
            fixture.changeModel(tunableModel);
            fixture.setDaliType(daliType);
        });
    }
    endEditAndApply();

    const auto* made = dynamic_cast<const DaliPlayFixElement*>(engine.playFixElement(dali.at(0)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->daliModel.flags, 0x20);
    EXPECT_EQ(order().front(), made);
    ASSERT_EQ(made->masters.size(), 1u);
    EXPECT_EQ(made->masters.front(), fader);
    EXPECT_EQ(fader->users, 1);
    ASSERT_EQ(made->daliModel.addresses.size(), 1u);
    EXPECT_EQ(made->daliModel.addresses.front().address, 7);
    EXPECT_EQ(engine.playFixElement(plain.at(0)), plainBefore);
}

// The project's text slot values reach the text generator as soon as they are notified, while
// the edit is still open; without a generator the notification only opens the batch.
TEST_F(ChangeTrackingTest, TextSlotValuesReachTheTextGeneratorAtOnce)
{
    TextSlotValues values;
    values.setSlotValue(QStringLiteral("greeting"), QStringLiteral("AB"));
    values.setSlotValue(QStringLiteral("farewell"), QStringLiteral("CD"));
    addCommitted(Archive::ObjectPtr<TextSlotValues>::create(values), TextSlotValues::fixedId);
    TextGenerator generator;
    generator.loadSlots();
    engine.setTextGenerator(&generator);
    load();
    Archive::ObjectTransponder watcher(0, TextSlotValues::fixedId, dbId);
    watcher.callback = [this](const Archive::ObjectChangeSignal& change) {
        engine.onObjectChanged(change.arrayId, change.objectId, change.newVersion,
                               change.oldVersion);
    };
    const auto slot = [&](const char* name) {
        QString value;
        generator.getSlotValue(QString::fromLatin1(name), value);
        return value;
    };

    edit<TextSlotValues>(TextSlotValues::fixedId, [](TextSlotValues& project) {
        project.setSlotValue(QStringLiteral("greeting"), QStringLiteral("EF"));
        project.setSlotValue(QStringLiteral("farewell"), QString());
    });
    EXPECT_EQ(slot("greeting"), QStringLiteral("EF"));
    EXPECT_EQ(slot("farewell"), QString());
    EXPECT_EQ(engine.pendingChanges(), batchOpen);
    endEditAndApply();

    engine.setTextGenerator(nullptr);
    edit<TextSlotValues>(TextSlotValues::fixedId, [](TextSlotValues& project) {
        project.setSlotValue(QStringLiteral("greeting"), QStringLiteral("GH"));
    });
    EXPECT_EQ(slot("greeting"), QStringLiteral("EF"));
    EXPECT_EQ(engine.pendingChanges(), batchOpen);
}
