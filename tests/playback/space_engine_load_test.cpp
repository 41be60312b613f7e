#include "space_engine_test_support.h"

#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace SpaceTest;

// A fixture with instances in two spaces counts only in the space of its lowest-id instance,
// whatever order the instances were drawn in.
TEST_F(SpaceEngineTest, FixtureCountsInTheSpaceOfItsLowestInstance)
{
    struct Case
    {
        Archive::ObjectId instanceInOne;
        Archive::ObjectId instanceInTwo;
        std::uint32_t expected;
    };
    addSpace(1, noSpace, SpaceType::Independent);
    addSpace(2, noSpace, SpaceType::Independent);
    Archive::ObjectId fixture = 0;
    const auto ids = addFixture(intensityModel, 1, Fixture::notDali, &fixture);
    for (const Case& c : {Case{5, 9, 1}, Case{9, 5, 2}}) {
        SCOPED_TRACE(c.expected);
        addInstance(fixture, 1, c.instanceInOne);
        addInstance(fixture, 2, c.instanceInTwo);
        load();
        EXPECT_EQ(*recordOf(c.expected).mask, elementSet(ids));
        EXPECT_TRUE(recordOf(3 - c.expected).mask->none());
        engine.clearProgramming();
        removeAll<FixtureInstance>();
    }
}

// Non-DALI elements go to the mask and off mask, DALI elements to the DALI sets only; the class
// sets follow the model element: colour by the mixing or hue-table flag, colour temperature by a
// function-4 parameter, intensity for an element with a function-0 parameter and neither of the
// others; an element with none of them (white only) is in no class.
TEST_F(SpaceEngineTest, ElementsLandInTheirSets)
{
    addSpace(0, noSpace);
    const auto plain = addFixtureIn(0, intensityModel);
    const auto colour = addFixtureIn(0, colourModel);
    const auto white = addFixtureIn(0, addModel({{6, 0}}, 0));
    const auto warm = addFixtureIn(0, addModel({{0, 0}, {4, 0}}, 0));
    const auto hue = addFixtureIn(0, addModel({{25, 0}}, FixtureModelElement::HueTables));
    const auto dali = addFixtureIn(0, intensityModel, 1);
    load();
    const SpaceRecord& record = recordOf(0);
    const bitvector nonDali = elementSet({plain[0], colour[0], white[0], warm[0], hue[0]});
    EXPECT_EQ(*record.mask, nonDali);
    EXPECT_EQ(record.offMask, nonDali);
    EXPECT_EQ(record.daliElements, elementSet(dali));
    EXPECT_EQ(record.offDaliElements, elementSet(dali));
    EXPECT_EQ(record.intensityElements, elementSet({plain[0], dali[0]}));
    EXPECT_EQ(record.colourElements, elementSet({colour[0], hue[0]}));
    EXPECT_EQ(record.temperatureElements, elementSet({warm[0]}));
}

struct PropagationCase
{
    const char* name;
    SpaceType childType;
    SpaceType grandchildType;
    // What the top space receives from the child and from the grandchild.
    bool childAll, childOff, grandchildAll, grandchildOff;
    bool childDependant;
};

class SpacePropagationTest : public SpaceEngineTest,
                             public ::testing::WithParamInterface<PropagationCase>
{
};

// The walk up the tree: Independent stops it, Independent Except Off restricts the rest to the
// off sets, Dependent passes everything; a Dependent child is the parent's dependant and off
// dependant. The spaces are made in both id orders: the result does not depend on the order.
TEST_P(SpacePropagationTest, ElementsReachTheAncestorsByType)
{
    const PropagationCase c = GetParam();
    struct Ids
    {
        std::uint32_t top, child, grandchild;
    };
    for (const Ids ids : {Ids{0, 1, 2}, Ids{7, 4, 3}}) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(ids.top);
        addSpace(ids.top, noSpace);
        addSpace(ids.child, ids.top, c.childType);
        addSpace(ids.grandchild, ids.child, c.grandchildType);
        const auto top = addFixtureIn(ids.top, intensityModel);
        const auto child = addFixtureIn(ids.child, colourModel);
        const auto grandchild = addFixtureIn(ids.grandchild, intensityModel, 1);
        load();
        const SpaceRecord& record = recordOf(ids.top);
        std::vector<std::uint32_t> mask = top;
        std::vector<std::uint32_t> offMask = top;
        if (c.childAll)
            mask.push_back(child[0]);
        if (c.childOff)
            offMask.push_back(child[0]);
        EXPECT_EQ(*record.mask, elementSet(mask));
        EXPECT_EQ(record.offMask, elementSet(offMask));
        EXPECT_EQ(record.colourElements, c.childAll ? elementSet(child) : elementSet({}));
        EXPECT_EQ(record.daliElements, c.grandchildAll ? elementSet(grandchild) : elementSet({}));
        EXPECT_EQ(record.offDaliElements,
                  c.grandchildOff ? elementSet(grandchild) : elementSet({}));
        EXPECT_EQ(record.dependants, c.childDependant ? spaceSet({ids.child}) : spaceSet({}));
        EXPECT_EQ(record.offDependants, c.childDependant ? spaceSet({ids.child}) : spaceSet({}));
        EXPECT_EQ(record.childSpaces, spaceSet({ids.child}));
        engine.clearProgramming();
        removeAll<FixtureInstance>();
        removeAll<Space>();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, SpacePropagationTest,
    ::testing::Values(PropagationCase{"dependent chain", SpaceType::Dependent, SpaceType::Dependent,
                                      true, true, true, true, true},
                      PropagationCase{"independent child", SpaceType::Independent,
                                      SpaceType::Dependent, false, false, false, false, false},
                      PropagationCase{"except off child", SpaceType::IndependentExceptOff,
                                      SpaceType::Dependent, false, true, false, true, false},
                      PropagationCase{"except off grandchild", SpaceType::Dependent,
                                      SpaceType::IndependentExceptOff, true, true, false, true,
                                      true},
                      PropagationCase{"independent grandchild", SpaceType::Dependent,
                                      SpaceType::Independent, true, true, false, false, true}),
    [](const ::testing::TestParamInfo<PropagationCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Bad trees and ids from the project are skipped, each kind reported once: spaces from 30 on,
// parents from 30 on, scenes from 500 on and scenes of spaces from 30 on, tag sets from 40 on
// and tags from 800 on. A missing parent gets a record of its own.
TEST_F(SpaceEngineTest, OutOfRangeIdsAreSkippedAndReportedOnce)
{
    addSpace(0, noSpace);
    addSpace(30, 0);
    addSpace(31, 0);
    addSpace(1, 45);
    addSpace(2, 46);
    addSpace(3, 9);
    addStaticSceneIn(10, 0);
    addStaticSceneIn(500, 0);
    addStaticSceneIn(501, 0);
    addStaticSceneIn(11, 30);
    addStaticSceneIn(12, 31);
    addTag(5, 50);
    addTag(900, 51);
    addTagSet(0, 60, {5, 900});
    addTagSet(41, 61, {5});
    addTagSet(42, 62, {5});
    addFixtureIn(30, intensityModel);
    PrintCapture print;
    load();

    const std::vector<std::string> texts = PrintCapture::texts();
    for (const char* kind : {"space beyond", "parent beyond", "scene beyond",
                             "scene in a space beyond", "tag set beyond", "tag beyond"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(countTextsWith(texts, std::string("Skipping ") + kind + " the engine's"), 1u);
    }
    EXPECT_EQ(spaces->record(30), nullptr);
    EXPECT_EQ(spaces->getChildSceneIds(0), (std::vector<std::uint32_t>{10}));
    EXPECT_EQ(spaces->sceneIdOfNumber(700), -1);
    EXPECT_TRUE(spaces->getChildSpaces(0).none());
    ASSERT_NE(spaces->record(9), nullptr);
    EXPECT_EQ(spaces->getChildSpaces(9), spaceSet({3}));
    EXPECT_EQ(spaces->tagIdOfNumbers(60, 50), 5);
    EXPECT_EQ(spaces->tagIdOfNumbers(60, 51), -1);
    EXPECT_EQ(spaces->tagSetIdOfNumber(61), -1);
    EXPECT_TRUE(recordOf(0).mask->none());
    // Endpoints only for the loaded spaces, in load order.
    EXPECT_EQ(calls, (CallLog{"create 0", "create 1", "create 2", "create 3"}));
}

SpaceMutexProbe* printingSpacesProbe = nullptr;

void probeSpacesOnPrint(const char*)
{
    if (printingSpacesProbe != nullptr)
        printingSpacesProbe->probe();
}

// The report of a skipped tag is printed with the space mutex released: the debug print runs
// the installed writer, which may read the space engine from another thread.
TEST_F(SpaceEngineTest, SkippedTagsAreReportedWithTheMutexFree)
{
    addTag(5, 50);
    addTagSet(0, 60, {5, 900});
    SpaceMutexProbe probe(*spaces);
    printingSpacesProbe = &probe;
    const DebugPrintWriter previous = setDebugPrintWriter(&probeSpacesOnPrint);
    load();
    setDebugPrintWriter(previous);
    printingSpacesProbe = nullptr;
    EXPECT_GE(probe.probes, 1);
    EXPECT_EQ(probe.blocked, 0);
    EXPECT_EQ(spaces->tagIdOfNumbers(60, 50), 5);
}

// Load fills the lists and number maps; clear empties them, destroys the endpoints and leaves no
// off scene or content entry behind for the next project.
TEST_F(SpaceEngineTest, ClearForgetsTheProject)
{
    addSpace(0, noSpace, SpaceType::Dependent, 7);
    addSpace(1, 0);
    addStaticSceneIn(10, 0);
    addStaticSceneIn(11, 0, Scene::Off);
    addSpaceGroup(20, 0, {});
    addSpaceGroup(21, 1, {});
    addTag(5, 50);
    addTagSet(3, 60, {5});
    load();
    EXPECT_EQ(spaces->getOffScene(0), 11);
    EXPECT_EQ(spaces->getChildSceneIds(0), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_EQ(spaces->getChildGroupIds(0), (std::vector<std::uint32_t>{20}));
    EXPECT_EQ(spaces->getChildGroupIds(1), (std::vector<std::uint32_t>{21}));
    EXPECT_EQ(spaces->spaceIdOfNumber(7), 0);
    EXPECT_EQ(spaces->sceneIdOfNumber(211), 11);
    EXPECT_EQ(spaces->tagSetIdOfNumber(60), 3);
    EXPECT_EQ(spaces->tagIdOfNumbers(60, 50), 5);
    spaces->startScene(10, 0, 100);

    engine.clearProgramming();
    EXPECT_EQ(spaces->getOffScene(0), -1);
    EXPECT_EQ(spaces->getSpaceState(0), SpaceState());
    EXPECT_TRUE(spaces->getChildSceneIds(0).empty());
    EXPECT_TRUE(spaces->getChildGroupIds(0).empty());
    EXPECT_EQ(spaces->spaceIdOfNumber(7), -1);
    EXPECT_EQ(spaces->tagIdOfNumbers(60, 50), -1);
    EXPECT_EQ(spaces->record(0), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroy 0"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroy 1"), 1);

    // A static scene that only the first project's scenes played is no content any more.
    remove<Scene>(10);
    remove<Scene>(11);
    load();
    EXPECT_EQ(spaces->getOffScene(0), -1);
    engine.clearProgramming();
}

// Edits of spaces: a created space gets its record and endpoints, a renumbered one moves its
// number, a moved one changes parents, one that leaves Dependent is let go by its holder, a
// deleted one loses record, state, scenes and endpoints and lets its dependants go.
TEST_F(SpaceEngineTest, SpaceEditsFollowTheProject)
{
    addSpace(0, noSpace);
    addSpace(1, 0);
    addSpace(2, 0);
    addStaticSceneIn(10, 0);
    addStaticSceneIn(12, 2);
    const auto one = addFixtureIn(1, intensityModel);
    load();
    spaces->startScene(12, 0, 100);
    spaces->startScene(10, 0, 100);
    ASSERT_EQ(spaces->getSpaceState(1).heldByAncestor, 1);

    addSpace(3, 1, SpaceType::Dependent, 33);
    edit<Space>(1, [](Space& space) {
        space.setUserId(UserObjectId(51, QStringLiteral("Space")));
        space.setType(SpaceType::Independent);
    });
    edit<Space>(2, [](Space& space) { space.setLocation(SpaceLocation(1, QPointF())); });
    applyEdits();
    ASSERT_NE(spaces->record(3), nullptr);
    EXPECT_EQ(spaces->spaceIdOfNumber(33), 3);
    EXPECT_EQ(spaces->spaceIdOfNumber(101), -1);
    EXPECT_EQ(spaces->spaceIdOfNumber(51), 1);
    EXPECT_EQ(spaces->getChildSpaces(0), spaceSet({1}));
    EXPECT_EQ(spaces->getChildSpaces(1), spaceSet({2, 3}));
    EXPECT_EQ(recordOf(1).dependencyParent, -1);
    EXPECT_EQ(recordOf(2).dependencyParent, 1);
    EXPECT_EQ(spaces->getSpaceState(1).heldByAncestor, 0);
    EXPECT_EQ(spaces->getSpaceState(2).heldByAncestor, 0);
    // The masks were rebuilt on the new tree.
    EXPECT_EQ(*recordOf(0).mask, elementSet({}));
    EXPECT_EQ(*recordOf(1).mask, elementSet(one));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "create 3"), 1);

    spaces->startScene(12, 0, 200);
    remove<Space>(2);
    applyEdits();
    EXPECT_EQ(spaces->record(2), nullptr);
    EXPECT_EQ(spaces->getSpaceState(2), SpaceState());
    EXPECT_TRUE(spaces->getChildSceneIds(2).empty());
    EXPECT_EQ(spaces->getChildSpaces(1), spaceSet({3}));
    EXPECT_EQ(spaces->spaceIdOfNumber(102), -1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "destroy 2"), 1);
}

// Edits of scenes: created scenes join their space, a renumbered one moves its number, a deleted
// one leaves the lists and the off scene, and the state that named it forgets it while its
// playback keeps running.
TEST_F(SpaceEngineTest, SceneEditsFollowTheProject)
{
    addSpace(0, noSpace);
    addSpace(1, 0, SpaceType::Independent);
    addStaticSceneIn(10, 0);
    addStaticSceneIn(11, 0, Scene::Off);
    load();
    spaces->startScene(10, 0, 100);
    const PlaybackBase* playing = recordOf(0).currentPlayback.get();

    addStaticSceneIn(12, 1, Scene::Off);
    edit<Scene>(10, [](Scene& scene) { scene.setUserObjectId(UserObjectId(77, QString())); });
    applyEdits();
    EXPECT_EQ(spaces->getOffScene(1), 12);
    EXPECT_EQ(spaces->sceneIdOfNumber(77), 10);
    EXPECT_EQ(spaces->sceneIdOfNumber(210), -1);

    // A scene moved to another space is listed there.
    edit<Scene>(12, [](Scene& scene) { scene.setLocation(SpaceLocation(0, QPointF())); });
    applyEdits();
    EXPECT_EQ(spaces->getOffScene(1), -1);
    EXPECT_EQ(spaces->getOffScene(0), 12);
    EXPECT_EQ(spaces->getChildSceneIds(0), (std::vector<std::uint32_t>{10, 11, 12}));

    remove<Scene>(10);
    remove<Scene>(12);
    applyEdits();
    EXPECT_EQ(spaces->getSpaceState(0), SpaceState());
    EXPECT_EQ(recordOf(0).currentPlayback.get(), playing);
    EXPECT_EQ(spaces->getChildSceneIds(0), (std::vector<std::uint32_t>{11}));
    EXPECT_EQ(spaces->getOffScene(0), -1);
    EXPECT_EQ(spaces->sceneIdOfNumber(77), -1);
}

// Tag sets and tags: numbers follow created, renumbered, re-listed and deleted sets and
// renumbered tags.
TEST_F(SpaceEngineTest, TagNumbersFollowTheProject)
{
    addTag(5, 50);
    addTag(6, 51);
    addTagSet(3, 60, {5});
    load();
    EXPECT_EQ(spaces->tagIdOfNumbers(60, 50), 5);

    addTagSet(4, 61, {6});
    edit<TagSet>(3, [](TagSet& set) {
        set.setUserObjectId(UserObjectId(62, QString()));
        set.setTagIds({5, 6});
    });
    applyEdits();
    EXPECT_EQ(spaces->tagSetIdOfNumber(61), 4);
    EXPECT_EQ(spaces->tagSetIdOfNumber(60), -1);
    EXPECT_EQ(spaces->tagSetIdOfNumber(62), 3);
    EXPECT_EQ(spaces->tagIdOfNumbers(62, 51), 6);

    edit<Tag>(6, [](Tag& tag) { tag.setUserObjectId(UserObjectId(59, QString())); });
    applyEdits();
    EXPECT_EQ(spaces->tagIdOfNumbers(62, 51), -1);
    EXPECT_EQ(spaces->tagIdOfNumbers(62, 59), 6);
    EXPECT_EQ(spaces->tagIdOfNumbers(61, 59), 6);

    remove<TagSet>(4);
    applyEdits();
    EXPECT_EQ(spaces->tagSetIdOfNumber(61), -1);
}

// Edits of the content a space plays: a changed static scene reaches the space's playback, a
// deleted one stops it; a deleted timeline stops its playback, a changed cue list reaches it.
TEST_F(SpaceEngineTest, ContentEditsReachTheSpacePlaybacks)
{
    addSpace(0, noSpace);
    addStaticSceneIn(10, 0);
    const std::uint32_t content = Archive::findObject<Scene>(10)->content();
    addCuelist(40);
    addTimeline(40, 1);
    addScene(11, 0, Scene::Timeline, 40);
    load();

    spaces->startScene(10, 0, 100);
    edit<StaticScene>(content, [](StaticScene& scene) { scene.look().setFadeTime(300); });
    applyEdits();
    const auto* playing =
        dynamic_cast<const StaticScenePlayback*>(recordOf(0).currentPlayback.get());
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->scene().get(), Archive::findObject<StaticScene>(content).get());
    remove<StaticScene>(content);
    applyEdits();
    EXPECT_EQ(recordOf(0).currentPlayback, nullptr);

    engine.tick(106);
    spaces->startScene(11, 0, 106);
    const auto* timeline = dynamic_cast<const TimelinePlayback*>(recordOf(0).currentPlayback.get());
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->cues().size(), 0u);
    edit<Cuelist>(40, [](Cuelist& cuelist) { cuelist.cues().push_back(Cue(0)); });
    applyEdits();
    EXPECT_EQ(timeline->cues().size(), 1u);
    remove<Timeline>(40);
    applyEdits();
    EXPECT_EQ(recordOf(0).currentPlayback, nullptr);
}

// A fixture moved out of a space while the space's timeline loops: the space's mask is rebuilt in
// place, and no later round of the loop adds the fixture's element again, while the fixture that
// stays gets the look of each round.
TEST_F(SpaceEngineTest, ALoopingTimelineLeavesAFixtureThatLeftItsSpace)
{
    const auto level = [](std::uint32_t element, std::uint16_t value, std::uint16_t key) {
        Lkel e;
        e.setElementId(std::uint16_t(element));
        e.setParamIndex(0);
        e.setType(LKEL_LEVEL);
        e.setValue(value);
        e.setSourceNumber(key);
        e.setFadeTime(0);
        return e;
    };
    addSpace(0, noSpace);
    addSpace(1, noSpace);
    Archive::ObjectId fixtureId = 0;
    const std::uint32_t a = addFixtureIn(0, intensityModel, Fixture::notDali, &fixtureId).at(0);
    const std::uint32_t b = addFixtureIn(0, intensityModel).at(0);
    Archive::ObjectId instanceA = Archive::INVALID_OBJECT;
    for (Archive::ObjectIterator<FixtureInstance> it; it.next();) {
        if (it.get()->getFixtureId() == fixtureId)
            instanceA = it.id();
    }
    ASSERT_NE(instanceA, Archive::INVALID_OBJECT);
    auto list = Archive::ObjectPtr<Cuelist>::create();
    Cue first(0);
    first.look.lkels = {level(a, 200, 1), level(b, 100, 2)};
    list->cues() = {first, Cue(30)};
    addCommitted(list, 40);
    auto timeline = Archive::ObjectPtr<Timeline>::create();
    timeline->setUserObjectId(UserObjectId(1, QStringLiteral("Timeline")));
    timeline->options().flags = TimelinePlayback::loopFlag;
    addCommitted(timeline, 40);
    addScene(11, 0, Scene::Timeline, 40);
    load();

    std::int64_t now = 100;
    engine.tick(now);
    spaces->startScene(11, 0, now);
    for (int i = 0; i < 40; ++i)
        engine.tick(now += 6);
    const PlaybackBase* playing = recordOf(0).currentPlayback.get();
    ASSERT_NE(playing, nullptr);

    edit<FixtureInstance>(instanceA, [](FixtureInstance& instance) {
        instance.setLocation(SpaceLocation(1, QPointF()));
    });
    applyEdits();
    ASSERT_EQ(recordOf(0).currentPlayback.get(), playing);
    ASSERT_FALSE(recordOf(0).mask->test(a));
    std::set<std::uint32_t> instancesOn[2];
    for (int i = 0; i < 60; ++i) {
        engine.tick(now += 6);
        for (const std::uint32_t fixture : {a, b}) {
            for (const auto& element : engine.playFixElement(fixture)->param(0)->elements) {
                if (&element->playback == playing)
                    instancesOn[fixture == b].insert(element->lookInstance);
            }
        }
    }
    // 60 ticks of 6 span several rounds of the 30-long list.
    EXPECT_LE(instancesOn[0].size(), 1u);
    EXPECT_GE(instancesOn[1].size(), 3u);
}

// A held space whose type leaves Dependent while its holder's scene plays: the holder's scene
// lets go of the space's fixtures, which show the space's own state (its off scene, nothing
// lit), and keeps the fixtures of the space it still holds.
TEST_F(SpaceEngineTest, ASpaceLeavingDependentLeavesItsHoldersSceneAtOnce)
{
    addSpace(0, noSpace);
    addSpace(1, 0);
    addSpace(2, 0);
    const std::uint32_t left = addFixtureIn(1, colourModel).at(0);
    const std::uint32_t right = addFixtureIn(2, colourModel).at(0);
    auto red = Archive::ObjectPtr<StaticScene>::create();
    red->setUserObjectId(UserObjectId(310, QStringLiteral("Look")));
    for (const std::uint32_t element : {left, right}) {
        Lkel full;
        full.setElementId(std::uint16_t(element));
        full.setParamIndex(1);
        full.setType(LKEL_LEVEL);
        full.setValue(255);
        full.setFadeTime(0);
        red->look().lkels.push_back(full);
    }
    addScene(10, 0, Scene::Static, addCommitted(red));
    addStaticSceneIn(11, 1, Scene::Off);
    load();
    const auto redOf = [this](std::uint32_t element) {
        return engine.playFixElement(element)->param(1)->output;
    };
    std::int64_t now = 100;
    engine.tick(now);
    spaces->startScene(10, 0, now);
    spaces->releaseScene(11, 0, now);
    for (int i = 0; i < 5; ++i)
        engine.tick(now += 6);
    const PlaybackBase* hall = recordOf(0).currentPlayback.get();
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(sceneStateOf(1), State::Overridden);
    ASSERT_EQ(redOf(left), 255);

    edit<Space>(1, [](Space& space) { space.setType(SpaceType::Independent); });
    applyEdits();
    for (int i = 0; i < 5; ++i)
        engine.tick(now += 6);
    ASSERT_EQ(recordOf(0).currentPlayback.get(), hall);
    EXPECT_EQ(sceneStateOf(1), State::Active);
    EXPECT_EQ(spaces->getSpaceState(1).sceneId, 11);
    for (const std::uint32_t function : {1u, 2u, 3u})
        EXPECT_FALSE(touches(hall, left, function)) << "function " << function;
    EXPECT_EQ(redOf(left), 0);
    EXPECT_TRUE(touches(hall, right, 1));
    EXPECT_EQ(redOf(right), 255);
}

// A Dependent child becoming Independent Except Off while its parent's off scene plays: the
// off scene still reaches the child's fixtures, so the parent's off playback keeps them.
TEST_F(SpaceEngineTest, ASpaceLeftUnderItsParentsOffSceneStaysSwitchedOff)
{
    addSpace(0, noSpace);
    addSpace(1, 0);
    const std::uint32_t element = addFixtureIn(1, colourModel).at(0);
    addStaticSceneIn(10, 0, Scene::Off);
    load();
    std::int64_t now = 100;
    engine.tick(now);
    spaces->startScene(10, 0, now);
    engine.tick(now += 6);
    const PlaybackBase* off = recordOf(0).currentPlayback.get();
    ASSERT_TRUE(touches(off, element, 1));

    edit<Space>(1, [](Space& space) { space.setType(SpaceType::IndependentExceptOff); });
    applyEdits();
    engine.tick(now += 6);
    ASSERT_EQ(recordOf(0).currentPlayback.get(), off);
    EXPECT_TRUE(touches(off, element, 1));
}

// A held Dependent space moved from its Dependent parent to its grandparent while both play: the
// grandparent's scene still reaches it and keeps holding it, the old parent's lets it go; when
// the grandparent is released, the space shows its own scene.
TEST_F(SpaceEngineTest, ASpaceMovedWithinItsHoldersSubtreeStaysHeld)
{
    const auto levelLook = [this](std::uint32_t element, std::uint16_t value) {
        auto look = Archive::ObjectPtr<StaticScene>::create();
        look->setUserObjectId(UserObjectId(320 + value, QStringLiteral("Look")));
        Lkel level;
        level.setElementId(std::uint16_t(element));
        level.setParamIndex(1);
        level.setType(LKEL_LEVEL);
        level.setValue(value);
        level.setFadeTime(0);
        look->look().lkels.push_back(level);
        return addCommitted(look);
    };
    addSpace(0, noSpace);
    addSpace(1, 0);
    addSpace(2, 1);
    const std::uint32_t element = addFixtureIn(2, colourModel).at(0);
    addScene(10, 0, Scene::Static, levelLook(element, 255));
    addScene(11, 1, Scene::Static, levelLook(element, 180));
    addScene(12, 2, Scene::Static, levelLook(element, 100));
    load();
    const auto redOf = [this](std::uint32_t id) {
        return engine.playFixElement(id)->param(1)->output;
    };
    std::int64_t now = 100;
    engine.tick(now);
    for (const unsigned scene : {12u, 11u, 10u}) {
        spaces->startScene(scene, 0, now);
        engine.tick(now += 6);
    }
    for (int i = 0; i < 5; ++i)
        engine.tick(now += 6);
    ASSERT_EQ(sceneStateOf(2), State::Overridden);
    ASSERT_EQ(redOf(element), 255);
    const PlaybackBase* top = recordOf(0).currentPlayback.get();
    const PlaybackBase* middle = recordOf(1).currentPlayback.get();

    edit<Space>(2, [](Space& space) { space.setLocation(SpaceLocation(0, QPointF())); });
    applyEdits();
    for (int i = 0; i < 5; ++i)
        engine.tick(now += 6);
    ASSERT_EQ(recordOf(0).currentPlayback.get(), top);
    ASSERT_EQ(recordOf(1).currentPlayback.get(), middle);
    EXPECT_EQ(sceneStateOf(2), State::Overridden);
    EXPECT_EQ(recordOf(2).holders, spaceSet({0}));
    EXPECT_TRUE(touches(top, element, 1));
    EXPECT_FALSE(touches(middle, element, 1));
    EXPECT_EQ(redOf(element), 255);

    spaces->releaseScene(10, 0, now);
    for (int i = 0; i < 5; ++i)
        engine.tick(now += 6);
    EXPECT_EQ(sceneStateOf(2), State::Active);
    EXPECT_EQ(spaces->getSpaceState(2).sceneId, 12);
    EXPECT_EQ(redOf(element), 100);
}

} // namespace
