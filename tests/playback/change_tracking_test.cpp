#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "engine_test_project.h"
#include "recording_output_driver.h"

#include "archive/array_transponder.h"
#include "archive/object_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t batchOpen = PlaybackEngine::batchOpenBit;

class CountingTagEngine : public AbstractTagEngine
{
public:
    void requestScene(unsigned int, int, bool, long long) override {}
    void withdrawScene(unsigned int, int, long long) override {}
    int getTagSet(unsigned int) const override { return -1; }
    int getActiveTag(unsigned int) const override { return -1; }
    bool isTagActive(unsigned int) const override { return false; }
    void activateTag(unsigned int, int, long long) override {}
    explicit CountingTagEngine(int& rebuilds) : rebuilds(rebuilds) {}
    void load() override {}
    void clear() override {}
    bitvector getActiveTags() const override { return bitvector(); }
    void rebuildIfNeeded(std::int64_t) override { ++rebuilds; }
    int& rebuilds;
};

// Attaches space masters to the elements it is told, and counts the mask rebuilds.
class MemberSpaceEngine : public AbstractSpaceEngine
{
public:
    void startScene(unsigned int, int, long long) override {}
    void releaseScene(unsigned int, int, long long) override {}
    explicit MemberSpaceEngine(std::vector<std::uint32_t>& members) : members(members) {}
    void load() override {}
    void clear() override {}
    void initialiseGroupFader(std::uint8_t, GroupFader&,
                              const std::function<void(std::uint32_t)>& attach) override
    {
        for (std::uint32_t id : members)
            attach(id);
    }
    void cleanupGroupFader(std::uint8_t, GroupFader&,
                           const std::function<void(std::uint32_t)>& detach) override
    {
        for (std::uint32_t id : members)
            detach(id);
    }
    void clearGroupFaders() override {}
    void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>&) override {}
    void rebuildMasks() override { ++maskRebuilds; }
    std::vector<std::uint32_t>& members;
    int maskRebuilds = 0;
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

    template <class T> void edit(Archive::ObjectId id, const std::function<void(T&)>& change)
    {
        Archive::EditTransaction transaction(dbId);
        auto object = Archive::editObject<T>(id, dbId);
        change(*object);
        transaction.commit();
    }

    template <class T> void remove(Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(getArrayIdForType<T>(), Archive::findObject<T>(id, dbId), dbId);
        transaction.commit();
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
        {19, 0x1},       {30, 0x2},       {15, 0x4},       {3, 0x8},         {14, 0x10},
        {5, 0x20},       {6, 0x40},       {2, 0x80},       {32, 0x100},      {31, 0x200},
        {33, 0x400},     {9, 0x800},      {38, 0x2000},    {36, 0x4000},     {23, 0x8000},
        {8, 0x10000},    {43, 0x20000},   {45, 0x40000},   {48, 0x80000},    {46, 0x100000},
        {47, 0x200000},  {52, 0x400000},  {4, 0x800000},   {53, 0x2000000},  {54, 0x4000000},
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
    const std::vector<std::uint32_t> elements = addFixture(rgbModel, 7, Fixture::notDali, &fixtureId);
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
    engine.onArrayChanged(19, {Archive::ArrayObjectChange{40, element, {}},
                               Archive::ArrayObjectChange{41, {}, {}}});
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

// The project properties are taken on the engine thread's application, not on notification.
TEST_F(ChangeTrackingTest, ProjectPropertiesWaitForTheApplication)
{
    setProjectProperties(10);
    load();
    ASSERT_EQ(engine.overridePlayback(0)->properties.value1, 10);
    edit<ProjectProperties>(0, [](ProjectProperties& p) { p.setMainPlaybackValue(20); });
    engine.onObjectChanged(0, 0, slotOf(0, 0, dbId), {});
    EXPECT_EQ(engine.overridePlayback(0)->properties.value1, 10);
    EXPECT_EQ(engine.pendingChanges(), 0x1000000u | batchOpen);
    endEditAndApply();
    EXPECT_EQ(engine.overridePlayback(0)->properties.value1, 20);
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
    std::vector<std::uint32_t> members{elements.at(0)};
    auto space = std::make_unique<MemberSpaceEngine>(members);
    MemberSpaceEngine* spaceEngine = space.get();
    engine.setSpaceEngine(std::move(space));
    GroupFader& master = engine.groupFaderTable()[GroupFaderKeys::forSpace(2)];
    engine.loadProgramming(QStringLiteral("/p"), true);
    const auto holds = [&](std::uint32_t id) {
        const auto& masters = engine.playFixElement(id)->masters;
        return std::find(masters.begin(), masters.end(), &master) != masters.end();
    };
    ASSERT_TRUE(holds(elements.at(0)));

    members = {second.at(0)};
    engine.onArrayChanged(4, {});
    endEditAndApply();
    EXPECT_EQ(spaceEngine->maskRebuilds, 1);
    EXPECT_TRUE(holds(elements.at(0)));

    engine.onArrayChanged(45, {});
    endEditAndApply();
    EXPECT_EQ(spaceEngine->maskRebuilds, 2);
    EXPECT_FALSE(holds(elements.at(0)));
    EXPECT_TRUE(holds(second.at(0)));
    EXPECT_EQ(master.users, 1);
}
