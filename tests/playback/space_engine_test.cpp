#include "space_engine_test_support.h"

#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

using namespace SpaceTest;

class SpaceScenesTest : public SpaceEngineTest
{
protected:
    // Space 0 with a fixture and three static scenes (10-12, fades 0) and its off scene 19.
    void SetUp() override
    {
        SpaceEngineTest::SetUp();
        addSpace(0, noSpace);
        elements = addFixtureIn(0, intensityModel);
        for (Archive::ObjectId scene : {10u, 11u, 12u})
            addStaticSceneIn(scene, 0);
        addStaticSceneIn(19, 0, Scene::Off);
    }

    // The static scene a space playback plays; -1 for none or another kind.
    std::int32_t playedScene(const std::unique_ptr<PlaybackBase>& playback)
    {
        const auto* scene = dynamic_cast<const StaticScenePlayback*>(playback.get());
        if (scene == nullptr)
            return -1;
        for (Archive::ObjectIterator<Scene> it; it.next();) {
            if (std::int32_t(it.get()->content()) == scene->id)
                return std::int32_t(it.id());
        }
        return -1;
    }

    std::vector<std::uint32_t> elements;
};

TEST_F(SpaceScenesTest, SpaceIdsOutsideTheEngineGiveTheInvalidState)
{
    load();
    const SpaceState invalid{0, -1, 0, 0};
    for (int id : {30, 31, -1, 1000}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(spaces->getSpaceState(id), invalid);
        EXPECT_EQ(spaces->getOffScene(id), -1);
        EXPECT_TRUE(spaces->getChildSceneIds(id).empty());
        EXPECT_TRUE(spaces->getChildGroupIds(id).empty());
        EXPECT_TRUE(spaces->getChildSpaces(id).none());
    }
    EXPECT_EQ(spaces->getSpaceState(0), invalid);
    EXPECT_EQ(spaces->getOffScene(0), 19);
    EXPECT_EQ(spaces->getChildSceneIds(0), (std::vector<std::uint32_t>{10, 11, 12, 19}));
}

// Two starts in one tick: the second discards the first's playback and the previous one stays.
// Starts in consecutive ticks: each start's playback becomes the previous one of the next.
TEST_F(SpaceScenesTest, StartsInOneTickAndInConsecutiveTicks)
{
    struct Case
    {
        const char* name;
        bool tickBeforeLast;
        std::int32_t previous;
        std::int32_t current;
    };
    const Case cases[] = {
        {"same tick", false, 10, 12},
        {"consecutive ticks", true, 11, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        std::int64_t now = 100;
        spaces->startScene(10, 0, now);
        engine.tick(now += 6);
        spaces->startScene(11, 0, now);
        if (c.tickBeforeLast)
            engine.tick(now += 6);
        spaces->startScene(12, 0, now);
        EXPECT_EQ(playedScene(recordOf(0).previousPlayback), c.previous);
        EXPECT_EQ(playedScene(recordOf(0).currentPlayback), c.current);
        EXPECT_EQ(spaces->getSpaceState(0).sceneId, 12);
        engine.clearProgramming();
    }
}

// A scene whose content is missing still becomes the space's scene and is logged, while
// nothing plays: the playback that was current is discarded, the one before stays previous.
TEST_F(SpaceScenesTest, MissingContentStillMakesTheSceneActive)
{
    addScene(20, 0, Scene::Static, Archive::INVALID_OBJECT);
    addScene(21, 0, Scene::Dynamic, 77);
    addScene(22, 0, Scene::Timeline, Archive::INVALID_OBJECT);
    addScene(23, 0, Scene::Static, 499);
    load();
    for (std::uint32_t scene : {20u, 21u, 22u, 23u}) {
        SCOPED_TRACE(scene);
        spaces->startScene(10, 0, 100);
        engine.tick(106);
        TriggerLogCapture log;
        spaces->startScene(scene, 0x7fffffff, 106);
        EXPECT_EQ(spaces->getSpaceState(0), (SpaceState{0, std::int32_t(scene), 0, 0}));
        EXPECT_EQ(recordOf(0).currentPlayback, nullptr);
        EXPECT_EQ(playedScene(recordOf(0).previousPlayback), 10);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"Started " + std::to_string(scene + 200) +
                                                       " in 100\n"}));
        engine.tick(112);
    }
}

// Unknown scenes, scenes beyond the engine's 500 and scenes of spaces without a record are
// ignored: nothing plays, is logged or recorded.
TEST_F(SpaceScenesTest, UnknownScenesAreIgnored)
{
    addSpace(40, 0);
    addStaticSceneIn(30, 40);
    addStaticSceneIn(600, 0);
    load();
    events.take();
    TriggerLogCapture log;
    for (std::uint32_t scene : {30u, 600u, 999u, 0xFFFFFFFFu}) {
        spaces->startScene(scene, 0, 100);
        spaces->releaseScene(scene, 0, 100);
    }
    spaces->postChanges();
    EXPECT_TRUE(events.take().states.empty());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(spaces->getSpaceState(0).sceneId, -1);
}

// The scene change list keeps one entry per scene with its latest state and the space of its
// first change; the states event takes the changed spaces and the list, once per tick.
TEST_F(SpaceScenesTest, OneStatesEventPerTickWithOneEntryPerScene)
{
    load();
    events.take();
    spaces->startScene(10, 0, 100);
    spaces->startScene(11, 0, 100);
    spaces->startScene(10, 0, 100);
    spaces->postChanges();
    spaces->postChanges();
    const SpaceEventCatcher::Seen seen = events.take();
    ASSERT_EQ(seen.states.size(), 1u);
    EXPECT_TRUE(seen.overrides.empty());
    EXPECT_EQ(seen.states[0].spaces, (std::set<std::uint32_t>{0}));
    EXPECT_EQ(seen.states[0].scenes,
              (std::vector<SceneStateChange>{{0, 10, State::Active}, {0, 11, State::Inactive}}));
    // Active scenes go to the space's endpoints, in order.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "scene 0 10"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "scene 0 11"), 1);
}

// Releasing moves the space to its off scene whatever scene id names the space, also with an
// empty current slot; with the Off scene deleted the space goes to no scene, which its
// active-scene endpoint hears as -1.
TEST_F(SpaceScenesTest, ReleaseGoesToTheOffScene)
{
    load();
    spaces->releaseScene(11, 0, 100);
    EXPECT_EQ(spaces->getSpaceState(0).sceneId, 19);
    spaces->startScene(10, 0, 100);
    const PlaybackBase* playing = recordOf(0).currentPlayback.get();
    spaces->releaseScene(12, 50, 100);
    EXPECT_EQ(spaces->getSpaceState(0).sceneId, 19);
    // The released playback stays in its slot and fades out.
    EXPECT_EQ(recordOf(0).currentPlayback.get(), playing);
    EXPECT_FALSE(playing->active);

    remove<Scene>(19);
    applyEdits();
    spaces->startScene(10, 0, 200);
    calls.clear();
    spaces->releaseScene(10, 0, 200);
    EXPECT_EQ(spaces->getSpaceState(0).sceneId, -1);
    EXPECT_EQ(calls, (CallLog{"scene 0 -1"}));
}

// The off scene sets every element of its off mask to its defaults in a plain playback of the
// space's id.
TEST_F(SpaceScenesTest, OffSceneSetsTheDefaults)
{
    load();
    spaces->startScene(19, 0x7fffffff, 100);
    const PlaybackBase* off = recordOf(0).currentPlayback.get();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(typeid(*off), typeid(PlaybackBase));
    EXPECT_EQ(off->id, 0);
    EXPECT_TRUE(touches(off, elements.front()));
}

class SpaceTreeTest : public SpaceEngineTest
{
protected:
    // Space 0 (scene 10, off 19) with child 1 (scene 11, off 18, of the given type) and its
    // Dependent child 2 (scene 12, off 17), each with a fixture.
    void build(SpaceType childType)
    {
        addSpace(0, noSpace);
        addSpace(1, 0, childType);
        addSpace(2, 1, SpaceType::Dependent);
        for (std::uint32_t space : {0u, 1u, 2u}) {
            elements[space] = addFixtureIn(space, intensityModel).front();
            addStaticSceneIn(10 + space, space);
            addStaticSceneIn(19 - space, space, Scene::Off);
        }
        load();
    }

    std::uint32_t elements[3] = {};
};

struct HoldCase
{
    bool overrideGrandchild;
    State afterRelease;
};

class SpaceHoldTest : public SpaceTreeTest, public ::testing::WithParamInterface<HoldCase>
{
};

// A scene of the top space holds its Dependent child and grandchild (held by the top space);
// releasing it lets the grandchild go back to Active, or Modified where an override is in force.
TEST_P(SpaceHoldTest, DependentGrandchildIsHeldAndReleased)
{
    const HoldCase c = GetParam();
    build(SpaceType::Dependent);
    spaces->startScene(12, 0, 100);
    if (c.overrideGrandchild)
        spaces->setSpaceOverride(2, UserApi::OverrideData{0x8000, -1, -1, -1, -1, 0, 0});
    spaces->postChanges();
    events.take();

    spaces->startScene(10, 0, 100);
    for (std::uint32_t held : {1u, 2u}) {
        EXPECT_EQ(spaces->getSpaceState(int(held)).heldByAncestor, 1);
        EXPECT_EQ(recordOf(held).holders, spaceSet({0}));
    }
    EXPECT_EQ(sceneStateOf(2), State::Overridden);
    EXPECT_EQ(spaces->getSpaceState(2).sceneId, 12);
    spaces->postChanges();
    const auto held = events.take().states;
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].spaces, (std::set<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(held[0].scenes,
              (std::vector<SceneStateChange>{{0, 10, State::Active}, {2, 12, State::Overridden}}));

    spaces->releaseScene(10, 0, 200);
    EXPECT_EQ(sceneStateOf(2), c.afterRelease);
    EXPECT_EQ(spaces->getSpaceState(1).heldByAncestor, 0);
    EXPECT_TRUE(recordOf(2).holders.none());
    spaces->postChanges();
    const auto released = events.take().states;
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].scenes,
              (std::vector<SceneStateChange>{
                  {0, 10, State::Inactive}, {0, 19, State::Active}, {2, 12, c.afterRelease}}));
}

INSTANTIATE_TEST_SUITE_P(Overrides, SpaceHoldTest,
                         ::testing::Values(HoldCase{false, State::Active},
                                           HoldCase{true, State::Modified}));

struct ChildCase
{
    SpaceType type;
    bool switchedOff;
    std::int32_t sceneAfterOff;
    bool heldByScene;
};

class SpaceChildTest : public SpaceTreeTest, public ::testing::WithParamInterface<ChildCase>
{
};

// The parent's off scene and its scenes by the child's type: a Dependent child goes to its own
// off scene and is held by scenes; an Independent Except Off child only has its fixtures set to
// their defaults (its state untouched) and is never held; an Independent child is left alone.
TEST_P(SpaceChildTest, ChildrenFollowTheirParentByType)
{
    const ChildCase c = GetParam();
    build(c.type);
    spaces->startScene(11, 0, 100);
    engine.tick(106);
    spaces->startScene(19, 0, 106);
    const PlaybackBase* off = recordOf(0).currentPlayback.get();
    EXPECT_EQ(touches(off, elements[1]), c.switchedOff);
    // The grandchild hangs from the child by a Dependent link.
    EXPECT_EQ(touches(off, elements[2]), c.switchedOff);
    EXPECT_EQ(spaces->getSpaceState(1), (SpaceState{0, c.sceneAfterOff, 0, 0}));

    spaces->startScene(10, 0, 106);
    EXPECT_EQ(spaces->getSpaceState(1).heldByAncestor, c.heldByScene ? 1 : 0);
    EXPECT_EQ(recordOf(1).holders.any(), c.heldByScene);
}

INSTANTIATE_TEST_SUITE_P(Types, SpaceChildTest,
                         ::testing::Values(ChildCase{SpaceType::Dependent, true, 18, true},
                                           ChildCase{SpaceType::IndependentExceptOff, true, 11,
                                                     false},
                                           ChildCase{SpaceType::Independent, false, 11, false}));

// The engine's commands, tick and loop reach the space engine: a start posted to the running
// engine plays, its states event is posted after the drain, command 110 limits the preview slot
// to the space and a reset shows every space's off scene at full level.
TEST_F(SpaceTreeTest, EngineCommandsAndLoopReachTheSpaces)
{
    build(SpaceType::Dependent);
    events.take();
    PlaybackCommand start(PlaybackCommand::StartScene);
    start.index = 10;
    start.value = 0;
    engine.processCommand(start);
    EXPECT_EQ(spaces->getSpaceState(0).sceneId, 10);
    EXPECT_FALSE(recordOf(0).tickedSinceStart);
    engine.tick(10);
    EXPECT_TRUE(recordOf(0).tickedSinceStart);

    PlaybackCommand release(PlaybackCommand::ReleaseScene);
    release.index = 11;
    engine.processCommand(release);
    EXPECT_EQ(spaces->getSpaceState(1).sceneId, 18);

    PlaybackCommand preview(PlaybackCommand::SetOverrideSpace);
    preview.index = 1;
    engine.processCommand(preview);
    EXPECT_EQ(engine.overridePlayback(1)->elementMask, recordOf(1).mask);
    preview.index = 29;
    engine.processCommand(preview);
    EXPECT_EQ(engine.overridePlayback(1)->elementMask, nullptr);

    PlaybackCommand reset(PlaybackCommand::ResetEngine);
    engine.processCommand(reset);
    for (std::uint32_t space : {0u, 1u, 2u}) {
        EXPECT_EQ(spaces->getSpaceState(int(space)),
                  (SpaceState{100, std::int32_t(19 - space), 0, 0}));
        EXPECT_TRUE(recordOf(space).holders.none());
    }

    engine.setHold(false);
    engine.start();
    PlaybackCommand posted(PlaybackCommand::StartScene);
    posted.index = 11;
    posted.value = 0;
    engine.postCommand(posted, true);
    engine.stop();
    const auto seen = events.take().states;
    ASSERT_FALSE(seen.empty());
    const std::vector<SceneStateChange>& last = seen.back().scenes;
    EXPECT_NE(std::find(last.begin(), last.end(), SceneStateChange{1, 11, State::Active}),
              last.end());
}

// The off scene of a parent releases its Dependent child's playback, which sends the child's
// DALI elements their off target: that happens with the space mutex released, so a reader on
// another thread is not kept waiting by the hooks a release runs.
TEST_F(SpaceEngineTest, OffDependantsAreReleasedWithTheMutexFree)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    addFixtureIn(1, intensityModel, 1);
    addStaticSceneIn(11, 1);
    addStaticSceneIn(19, 0, Scene::Off);
    load();
    spaces->startScene(11, 0, 100);
    engine.tick(106);
    dali.targetsSeen.clear();
    SpaceMutexProbe probe(*spaces);
    dali.onTarget = [&probe] { probe.probe(); };
    spaces->startScene(19, 0, 106);
    dali.onTarget = nullptr;
    // The parent's off playback and the child's released one.
    EXPECT_EQ(dali.targetsSeen.size(), 2u);
    EXPECT_EQ(probe.probes, 2);
    EXPECT_EQ(probe.blocked, 0);
    EXPECT_EQ(spaces->getSpaceState(1).sceneId, -1);
    EXPECT_FALSE(recordOf(1).currentPlayback->active);
}

// A space tree with a cycle (1 under 2 under 1) loads, holds and releases without looping.
TEST_F(SpaceEngineTest, CyclicSpaceTreeEndsEveryWalk)
{
    addSpace(1, 2);
    addSpace(2, 1);
    const std::uint32_t one = addFixtureIn(1, intensityModel).front();
    const std::uint32_t two = addFixtureIn(2, intensityModel).front();
    addStaticSceneIn(10, 1);
    load();
    EXPECT_EQ(*recordOf(1).mask, elementSet({one, two}));
    EXPECT_EQ(recordOf(1).dependants, spaceSet({2}));
    EXPECT_EQ(recordOf(2).dependants, spaceSet({1}));
    spaces->startScene(10, 0, 100);
    EXPECT_EQ(spaces->getSpaceState(2).heldByAncestor, 1);
    EXPECT_EQ(spaces->getSpaceState(1).heldByAncestor, 0);
    spaces->releaseScene(10, 0, 100);
    EXPECT_EQ(spaces->getSpaceState(2).heldByAncestor, 0);
}

} // namespace

// A static scene's DALI targets address their ballasts: those keep the scene's level, and only
// the space's other ballasts get the off target.
TEST_F(SpaceEngineTest, AStaticScenesDaliTargetsAreNotTurnedOff)
{
    addSpace(1, noSpace);
    const std::uint32_t lit = addFixtureIn(1, intensityModel, 1).at(0);
    const std::uint32_t other = addFixtureIn(1, intensityModel, 1).at(0);
    auto content = Archive::ObjectPtr<StaticScene>::create();
    content->setUserObjectId(UserObjectId(311, QStringLiteral("Look")));
    content->look().setFadeTime(0);
    DaliEl full;
    full.set(DaliEl::Level, 254);
    content->look().daliEls.emplace(lit, full);
    addScene(11, 1, Scene::Static, addCommitted(content));
    load();
    dali.targetsSeen.clear();
    spaces->startScene(11, 0, 100);
    engine.tick(106);
    const auto levelsOf = [&](std::uint32_t element) {
        std::vector<int> levels;
        for (const DaliTargetLog::Target& target : dali.targetsSeen) {
            const auto level = target.components.find(DaliEl::Level);
            if (target.elementId == std::int32_t(element) && level != target.components.end())
                levels.push_back(level->second);
        }
        return levels;
    };
    EXPECT_EQ(levelsOf(lit), std::vector<int>{254});
    EXPECT_EQ(levelsOf(other), std::vector<int>{0});
}

// Timelines whose one element, on the green of a colour fixture element, begins 3 s after
// they start, covered before that by what a space plays over them.
class CoveredTimelineTest : public SpaceEngineTest
{
protected:
    // A Timeline scene of the space playing such a timeline (cue list and timeline id), its
    // playback of the priority given.
    void addLateTimeline(Archive::ObjectId sceneId, Archive::ObjectId listId, std::uint32_t spaceId,
                         std::uint32_t element, std::int32_t priority = 0)
    {
        Lkel level;
        level.setElementId(std::uint16_t(element));
        level.setParamIndex(1);
        level.setSourceNumber(2);
        level.setValue(0xFFFF);
        level.setFadeTime(0);
        auto list = Archive::ObjectPtr<Cuelist>::create();
        Cue later(300);
        later.look.lkels.push_back(level);
        list->cues().push_back(later);
        addCommitted(list, listId);
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(10000);
        timeline->options().value1 = priority;
        addCommitted(timeline, listId);
        addScene(sceneId, spaceId, Scene::Timeline, listId);
    }

    void tickUntil(std::int64_t end)
    {
        for (; now < end; now += 6)
            engine.tick(now);
    }

    // The place of the playback's first element in the element's list of the function; the
    // list's size for none.
    std::size_t placeOf(const PlaybackBase* playback, std::uint32_t element,
                        std::uint32_t function = 2)
    {
        const PlayParamBase* param = engine.playFixElement(element)->param(function);
        std::size_t i = 0;
        while (i < param->elements.size() && param->elements.playbackAt(i) != playback)
            ++i;
        return i;
    }

    static constexpr std::uint16_t half = 0x8000;
    const UserApi::OverrideData colourOverride{-1, half, half, half, -1, 0, 0};
    std::int64_t now = 100;
};

// Covered a second after it started by a static scene of its space or by a space override: its
// element starts under what covers it, on every parameter of the space, while it goes on.
TEST_F(CoveredTimelineTest, ItsLaterElementStartsUnderTheSceneOrOverrideOfItsSpace)
{
    addSpace(0, noSpace);
    const std::uint32_t element = addFixtureIn(0, colourModel).at(0);
    addLateTimeline(20, 5, 0, element);
    addStaticSceneIn(10, 0);
    load();

    for (const bool byOverride : {false, true}) {
        SCOPED_TRACE(byOverride ? "override" : "static scene");
        const std::int64_t started = now;
        spaces->startScene(20, 0, now);
        tickUntil(started + 100);
        if (byOverride)
            spaces->setSpaceOverride(0, colourOverride);
        else
            spaces->startScene(10, 0, now);
        engine.tick(now += 6);
        const PlaybackBase* cover = recordOf(0).currentPlayback.get();
        ASSERT_NE(cover, nullptr);
        for (; now < started + 600; now += 6) {
            engine.tick(now);
            SCOPED_TRACE(now - started);
            for (std::uint32_t function : {1u, 2u, 3u}) {
                const PlayParamBase* param = engine.playFixElement(element)->param(function);
                ASSERT_NE(param, nullptr);
                ASSERT_FALSE(param->elements.empty());
                ASSERT_EQ(param->elements.playbackAt(0), cover) << "function " << function;
                ASSERT_EQ(param->owner, cover);
            }
        }
        EXPECT_TRUE(touches(recordOf(0).previousPlayback.get(), element, 2));
        EXPECT_EQ(spaces->getSpaceState(0).sceneId, byOverride ? 20 : 10);
        engine.clearProgramming();
        load();
    }
}

// A timeline of a Dependent space held by its parent's static scene: its element starts under
// the parent's scene, on every parameter of the space.
TEST_F(CoveredTimelineTest, AHeldSpacesElementStartsUnderItsHoldersScene)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    const std::uint32_t element = addFixtureIn(1, colourModel).at(0);
    addLateTimeline(20, 5, 1, element);
    addStaticSceneIn(10, 0);
    load();

    spaces->startScene(20, 0, now);
    tickUntil(200);
    const PlaybackBase* child = recordOf(1).currentPlayback.get();
    spaces->startScene(10, 0, now);
    engine.tick(now += 6);
    const PlaybackBase* parent = recordOf(0).currentPlayback.get();
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(sceneStateOf(1), State::Overridden);
    for (; now < 600; now += 6) {
        engine.tick(now);
        SCOPED_TRACE(now);
        for (std::uint32_t function : {1u, 2u, 3u})
            ASSERT_EQ(placeOf(parent, element, function), 0u) << "function " << function;
    }
    EXPECT_TRUE(touches(child, element, 2));
}

// What covers a playback keeps its element under it where another playback's element lies
// above the cover (a child space's own scene over its parent's override), and only at equal
// priority: a timeline of higher priority than the override over it stays above it.
TEST_F(CoveredTimelineTest, ItsElementGoesUnderTheLastCoverOfItsPriority)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    const std::uint32_t inChild = addFixtureIn(1, colourModel).at(0);
    addLateTimeline(20, 5, 0, inChild);
    addStaticSceneIn(11, 1);
    addSpace(2, noSpace);
    const std::uint32_t inOther = addFixtureIn(2, colourModel).at(0);
    addLateTimeline(22, 6, 2, inOther, 1);
    load();

    spaces->startScene(20, 0, now);
    spaces->startScene(22, 0, now);
    tickUntil(200);
    const PlaybackBase* parentTimeline = recordOf(0).currentPlayback.get();
    const PlaybackBase* otherTimeline = recordOf(2).currentPlayback.get();
    spaces->setSpaceOverride(0, colourOverride);
    spaces->setSpaceOverride(2, colourOverride);
    engine.tick(now += 6);
    const PlaybackBase* parentOverride = recordOf(0).currentPlayback.get();
    const PlaybackBase* otherOverride = recordOf(2).currentPlayback.get();
    spaces->startScene(11, 0, now);
    engine.tick(now += 6);
    const PlaybackBase* childScene = recordOf(1).currentPlayback.get();
    tickUntil(600);

    EXPECT_EQ(placeOf(childScene, inChild), 0u);
    EXPECT_EQ(placeOf(parentOverride, inChild), 1u);
    EXPECT_EQ(placeOf(parentTimeline, inChild), 2u);
    EXPECT_EQ(placeOf(otherTimeline, inOther), 0u);
    EXPECT_EQ(placeOf(otherOverride, inOther), 1u);
}

// A covered playback adding where its own element lies above its cover (a child space's
// override over its parent's, the parent's colour override then covering the child's): the new
// element goes above its own, not under the cover, and its value shows.
TEST_F(CoveredTimelineTest, AnAddOverItsOwnElementStaysAboveItsCover)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    const std::uint32_t element = addFixtureIn(1, intensityModel).at(0);
    load();
    const auto intensity = [](std::int32_t level) {
        return UserApi::OverrideData{level, -1, -1, -1, -1, 0, 0};
    };
    spaces->setSpaceOverride(0, intensity(0x8000));
    engine.tick(now += 6);
    spaces->setSpaceOverride(1, intensity(0x4000));
    engine.tick(now += 6);
    spaces->setSpaceOverride(0, colourOverride);
    engine.tick(now += 6);
    spaces->setSpaceOverride(1, intensity(0xFFFF));
    tickUntil(now + 30);
    const PlaybackBase* child = recordOf(1).currentPlayback.get();
    const PlayParamBase* param = engine.playFixElement(element)->param(0);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(placeOf(child, element, 0), 0u);
    EXPECT_EQ(param->output, 255);
}

// A Dependent space starting its own scene while its parent's timeline plays: the parent's
// later element on the space's fixture element starts under the space's own scene.
TEST_F(CoveredTimelineTest, AHoldersLaterElementStartsUnderTheHeldSpacesOwnScene)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Dependent);
    const std::uint32_t element = addFixtureIn(1, colourModel).at(0);
    addLateTimeline(20, 5, 0, element);
    addStaticSceneIn(11, 1);
    load();

    spaces->startScene(20, 0, now);
    tickUntil(200);
    const PlaybackBase* parent = recordOf(0).currentPlayback.get();
    ASSERT_EQ(sceneStateOf(1), State::Overridden);
    spaces->startScene(11, 0, now);
    engine.tick(now += 6);
    const PlaybackBase* own = recordOf(1).currentPlayback.get();
    ASSERT_NE(own, nullptr);
    for (; now < 600; now += 6) {
        engine.tick(now);
        SCOPED_TRACE(now);
        for (std::uint32_t function : {1u, 2u, 3u})
            ASSERT_EQ(placeOf(own, element, function), 0u) << "function " << function;
    }
    EXPECT_TRUE(touches(parent, element, 2));
}

// The latest command wins: a parent's override given again after its Dependent child's own
// override shows its new value on the child's fixture element (no cover is kept from before),
// and a parent timeline under the parent's override stays under it however many scenes its
// children start.
TEST_F(CoveredTimelineTest, TheLatestCommandOfASpaceIsCoveredByNothing)
{
    addSpace(0, noSpace);
    const std::uint32_t own = addFixtureIn(0, colourModel).at(0);
    addLateTimeline(20, 5, 0, own);
    std::vector<std::uint32_t> inChildren;
    for (std::uint32_t child : {1u, 2u, 3u}) {
        addSpace(child, 0, SpaceType::Dependent);
        inChildren.push_back(addFixtureIn(child, intensityModel).at(0));
        addStaticSceneIn(10 + child, child);
        addStaticSceneIn(13 + child, child);
    }
    load();
    const auto intensity = [](std::int32_t level) {
        return UserApi::OverrideData{level, -1, -1, -1, -1, 0, 0};
    };

    spaces->startScene(20, 0, now);
    engine.tick(now += 6);
    spaces->setSpaceOverride(0, UserApi::OverrideData{0x8000, half, half, half, -1, 0, 0});
    engine.tick(now += 6);
    const PlaybackBase* parentOverride = recordOf(0).currentPlayback.get();
    spaces->setSpaceOverride(1, intensity(0x4000));
    engine.tick(now += 6);
    spaces->setSpaceOverride(0, intensity(0xFFFF));
    tickUntil(now + 30);
    EXPECT_EQ(engine.playFixElement(inChildren[0])->param(0)->output, 255);

    for (std::uint32_t child : {1u, 2u, 3u}) {
        for (Archive::ObjectId scene : {10 + child, 13 + child}) {
            spaces->startScene(scene, 0, now);
            engine.tick(now += 6);
        }
    }
    tickUntil(600);
    EXPECT_EQ(placeOf(parentOverride, own), 0u);
    EXPECT_EQ(placeOf(recordOf(0).previousPlayback.get(), own), 1u);
}
