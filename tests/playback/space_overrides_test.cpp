#include "space_engine_test_support.h"

#include "components/lx_engine/playback/command_operand.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/override_playback.h"
#include "components/lx_engine/playback/playback_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace SpaceTest;

constexpr std::uint32_t groupKeyBit = 0x80000000u;

// The key of a space or group with the element class in bits 30-29.
constexpr std::uint32_t keyOf(std::uint32_t id, std::uint32_t elementClass)
{
    return id | (elementClass << 29);
}

UserApi::OverrideData overrideOf(std::int32_t intensity, std::int32_t red, std::int32_t temperature,
                                 std::int32_t fade = 100, std::int32_t delay = 0)
{
    UserApi::OverrideData data;
    data.intensity = intensity;
    data.red = red;
    data.temperature = temperature;
    data.fade = fade;
    data.crossfadePath = delay;
    return data;
}

// Space 0 (scenes 10 and 11, off scene 19) with a Dependent child 1 (scene 12) and, in space 0,
// non-DALI fixtures of the intensity class (intensity only), of the colour class and of the
// colour temperature class, DALI fixtures of the same three classes and a DALI fixture of no
// class (white only).
class SpaceOverridesTest : public SpaceEngineTest
{
protected:
    void SetUp() override
    {
        SpaceEngineTest::SetUp();
        addSpace(0, noSpace);
        addSpace(1, 0, SpaceType::Dependent);
        const Archive::ObjectId warmModel = addModel({{0, 0}, {4, 0}}, 0);
        plain = addFixtureIn(0, intensityModel).front();
        colour = addFixtureIn(0, colourModel, Fixture::notDali, &colourFixture).front();
        warm = addFixtureIn(0, warmModel, Fixture::notDali, &warmFixture).front();
        daliIntensity = addFixtureIn(0, intensityModel, 4).front();
        daliWhite = addFixtureIn(0, addModel({{6, 0}}, 0), 1).front();
        daliColour = addFixtureIn(0, colourModel, 2, &daliColourFixture).front();
        daliWarm = addFixtureIn(0, warmModel, 3).front();
        child = addFixtureIn(1, intensityModel).front();
        addStaticSceneIn(10, 0);
        addStaticSceneIn(11, 0);
        addStaticSceneIn(19, 0, Scene::Off);
        addStaticSceneIn(12, 1);
    }

    const PlaybackBase* current(std::uint32_t spaceId)
    {
        return recordOf(spaceId).currentPlayback.get();
    }

    // The non-DALI elements the current override playback of space 0 holds a level for,
    // checked on the function an override sets for each: intensity of the plain and warm ones,
    // red (cyan) of the colour one.
    std::vector<std::uint32_t> touchedElements()
    {
        std::vector<std::uint32_t> touched;
        const PlaybackBase* playback = dynamic_cast<const OverridePlayback*>(current(0));
        if (touches(playback, plain, PlayFixElement::Intensity))
            touched.push_back(plain);
        if (touches(playback, colour, PlayFixElement::Cyan))
            touched.push_back(colour);
        if (touches(playback, warm, PlayFixElement::Intensity))
            touched.push_back(warm);
        return touched;
    }

    std::vector<std::int32_t> daliTargetElements()
    {
        std::vector<std::int32_t> ids;
        for (const DaliTargetLog::Target& target : dali.targetsSeen)
            ids.push_back(target.elementId);
        return ids;
    }

    // The level element of the playback on the element's function (null for none).
    const LtpPlayEl<std::uint8_t>* levelOf(const PlaybackBase* playback, std::uint32_t element,
                                           std::uint32_t function)
    {
        const PlayFixElement* fixture = engine.playFixElement(element);
        const PlayParamBase* param = fixture != nullptr ? fixture->param(function) : nullptr;
        if (param == nullptr || playback == nullptr)
            return nullptr;
        for (const auto& e : param->elements) {
            if (&e->playback == playback)
                return dynamic_cast<const LtpPlayEl<std::uint8_t>*>(e.get());
        }
        return nullptr;
    }

    // Whether the playback's intensity level of the element fades out.
    bool releasing(const PlaybackBase* playback, std::uint32_t element)
    {
        const auto* level = levelOf(playback, element, PlayFixElement::Intensity);
        return level != nullptr && level->getState() == PlayEl::Releasing;
    }

    std::uint32_t plain = 0, colour = 0, warm = 0, daliIntensity = 0, daliWhite = 0, daliColour = 0,
                  daliWarm = 0, child = 0;
    Archive::ObjectId colourFixture = 0, warmFixture = 0, daliColourFixture = 0;
};

// The class bits of a space key pick the elements: all, the intensity, colour or colour
// temperature class; DALI elements by the same classes.
TEST_F(SpaceOverridesTest, SpaceKeyClassPicksTheElements)
{
    struct Case
    {
        std::uint32_t elementClass;
        std::vector<std::uint32_t> touched;
        std::vector<std::int32_t> daliTargets;
    };
    load();
    const Case cases[] = {
        {0,
         {plain, colour, warm},
         {std::int32_t(daliIntensity), std::int32_t(daliWhite), std::int32_t(daliColour),
          std::int32_t(daliWarm)}},
        {1, {plain}, {std::int32_t(daliIntensity)}},
        {2, {colour}, {std::int32_t(daliColour)}},
        {3, {warm}, {std::int32_t(daliWarm)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elementClass);
        dali.targetsSeen.clear();
        spaces->setSpaceOverride(keyOf(0, c.elementClass), overrideOf(0x8000, 0x4000, 0x10000));
        ASSERT_NE(dynamic_cast<const OverridePlayback*>(current(0)), nullptr);
        EXPECT_EQ(current(0)->id, -1);
        EXPECT_EQ(touchedElements(), c.touched);
        EXPECT_EQ(daliTargetElements(), c.daliTargets);
        EXPECT_EQ(spaces->getSpaceState(0).overridden, 1);
        spaces->clearSpaceOverride(0, 0);
        engine.tick(6);
        spaces->startScene(10, 0, 6);
        engine.tick(12);
    }
}

// A group key acts on the group's space, on the group's elements only (and within the class);
// a group without members makes the override playback and the event entry but leaves the space
// not overridden, while one whose members give it no element overrides the space all the same;
// other group kinds, unknown groups and spaces without a record do nothing.
TEST_F(SpaceOverridesTest, GroupKeysActOnTheGroupsElementsInItsSpace)
{
    addSpaceGroup(20, 0,
                  {FixOrGroupKey::fixture(colourFixture), FixOrGroupKey::fixture(warmFixture),
                   FixOrGroupKey::fixture(daliColourFixture)});
    addSpaceGroup(21, 0, {});
    addGroup(22, 1, {FixOrGroupKey::fixture(colourFixture)});
    // Members that give the group no fixture element: a fixture that does not exist.
    addSpaceGroup(23, 0, {FixOrGroupKey::fixture(1999)});
    addSpace(40, noSpace);
    load();
    events.take();

    struct Case
    {
        const char* name;
        std::uint32_t key;
        bool playbackMade;
        std::uint8_t overridden;
        std::vector<std::uint32_t> touched;
        std::vector<std::int32_t> daliTargets;
    };
    const Case cases[] = {
        {"group", groupKeyBit | 20, true, 1, {colour, warm}, {std::int32_t(daliColour)}},
        {"group, colour temperature class", groupKeyBit | keyOf(20, 3), true, 1, {warm}, {}},
        {"group without members", groupKeyBit | 21, true, 0, {}, {}},
        {"group of members without elements", groupKeyBit | 23, true, 1, {}, {}},
        {"ordinary group", groupKeyBit | 22, false, 0, {}, {}},
        {"unknown group", groupKeyBit | 99, false, 0, {}, {}},
        {"space beyond the engine", 40, false, 0, {}, {}},
        {"space without a record", 5, false, 0, {}, {}},
    };
    std::int64_t now = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spaces->startScene(10, 0, now);
        engine.tick(now += 6);
        spaces->postChanges();
        events.take();
        dali.targetsSeen.clear();
        spaces->setSpaceOverride(c.key, overrideOf(0x8000, 0x4000, 0x10000));
        EXPECT_EQ(dynamic_cast<const OverridePlayback*>(current(0)) != nullptr, c.playbackMade);
        EXPECT_EQ(touchedElements(), c.touched);
        EXPECT_EQ(daliTargetElements(), c.daliTargets);
        EXPECT_EQ(spaces->getSpaceState(0).overridden, c.overridden);
        spaces->postChanges();
        const SpaceEventCatcher::Seen seen = events.take();
        EXPECT_EQ(seen.overrides.size(), c.playbackMade ? 1u : 0u);
        if (c.playbackMade && !seen.overrides.empty())
            EXPECT_EQ(seen.overrides[0].count(c.key), 1u);
        const bool stateRecorded = c.overridden != 0;
        ASSERT_EQ(seen.states.size(), stateRecorded ? 1u : 0u);
        if (stateRecorded)
            EXPECT_EQ(seen.states[0].scenes,
                      (std::vector<SceneStateChange>{{0, 10, State::Modified}}));
        spaces->clearSpaceOverride(0, 0);
        engine.tick(now += 6);
    }

    // A group override holds no dependants.
    spaces->releaseScene(10, 0, now);
    spaces->startScene(12, 0, now);
    spaces->setSpaceOverride(groupKeyBit | 20, overrideOf(0x8000, -1, -1));
    EXPECT_EQ(spaces->getSpaceState(1).heldByAncestor, 0);
    EXPECT_TRUE(recordOf(1).holders.none());
}

// Overrides of one key in one tick make one event entry with the latest values other than -1
// and the first fade and delay; clearing an override posts states but no override event.
TEST_F(SpaceOverridesTest, OneEventEntryPerKeyAndNoneForClearing)
{
    load();
    events.take();
    UserApi::OverrideData second = overrideOf(-1, 0x2000, -1, 7, 9);
    second.green = 0x3000;
    spaces->setSpaceOverride(0, overrideOf(0x8000, 0x1000, 0x4000, 100, 5));
    spaces->setSpaceOverride(0, second);
    spaces->setSpaceOverride(keyOf(0, 2), overrideOf(0x10000, -1, -1));
    spaces->postChanges();
    const SpaceEventCatcher::Seen set = events.take();
    ASSERT_EQ(set.overrides.size(), 1u);
    UserApi::OverrideData merged = overrideOf(0x8000, 0x2000, 0x4000, 100, 5);
    merged.green = 0x3000;
    EXPECT_EQ(set.overrides[0], (PlaybackAPI::SpaceOverrideChangeEvent::Overrides{
                                    {0, merged}, {keyOf(0, 2), overrideOf(0x10000, -1, -1)}}));
    // Space 0 plays no scene: only its held child changes state, and it plays no scene either.
    ASSERT_EQ(set.states.size(), 1u);
    EXPECT_EQ(set.states[0].spaces, (std::set<std::uint32_t>{1}));
    EXPECT_TRUE(set.states[0].scenes.empty());

    spaces->startScene(10, 0, 100);
    spaces->setSpaceOverride(0, overrideOf(0x8000, -1, -1));
    spaces->postChanges();
    events.take();
    spaces->clearSpaceOverride(0, 50);
    spaces->postChanges();
    const SpaceEventCatcher::Seen cleared = events.take();
    EXPECT_TRUE(cleared.overrides.empty());
    ASSERT_EQ(cleared.states.size(), 1u);
    EXPECT_EQ(cleared.states[0].scenes, (std::vector<SceneStateChange>{{0, 10, State::Active}}));
    // Clearing again, or a space without a record, does nothing.
    spaces->clearSpaceOverride(0, 50);
    spaces->clearSpaceOverride(30, 50);
    spaces->postChanges();
    EXPECT_TRUE(events.take().states.empty());
}

// DALI elements get the values at once (fade code 0) as DALI levels: intensity and temperature
// scaled to 254, colours as their complement; -1, hold and default values give no component;
// non-DALI elements fade with the override's fade.
TEST_F(SpaceOverridesTest, DaliElementsTakeTheOverrideAtOnce)
{
    struct Case
    {
        const char* name;
        UserApi::OverrideData values;
        DaliEl::Components components;
    };
    UserApi::OverrideData marked = overrideOf(-2, -3, 0x8000);
    marked.blue = 0;
    const Case cases[] = {
        {"levels", overrideOf(0x8000, 0x4000, 0x10000), {{0, 127}, {1, 190}, {4, 254}}},
        {"above full", overrideOf(0x20000, 0x20000, -1), {{0, 254}, {1, 0}}},
        {"hold and default", marked, {{3, 254}, {4, 127}}},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dali.targetsSeen.clear();
        spaces->setSpaceOverride(keyOf(0, 2), c.values);
        ASSERT_EQ(dali.targetsSeen.size(), 1u);
        EXPECT_EQ(dali.targetsSeen[0].elementId, std::int32_t(daliColour));
        EXPECT_EQ(dali.targetsSeen[0].components, c.components);
        EXPECT_EQ(dali.targetsSeen[0].fadeCode, 0);
        spaces->clearSpaceOverride(0, 0);
        engine.tick(6);
    }
    // An override that gives DALI nothing leaves the DALI elements alone.
    dali.targetsSeen.clear();
    spaces->setSpaceOverride(0, overrideOf(-1, -1, -1));
    EXPECT_TRUE(dali.targetsSeen.empty());

    spaces->setSpaceOverride(0, overrideOf(0x8000, -1, -1, 150));
    const LtpPlayEl<std::uint8_t>* level = levelOf(current(0), plain, PlayFixElement::Intensity);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->fadeTime, 150);
    EXPECT_EQ(level->endVal, 128);
}

struct SlotCase
{
    const char* name;
    bool tickBeforeStart;
};

class SpaceOverrideSlotsTest : public SpaceOverridesTest,
                               public ::testing::WithParamInterface<SlotCase>
{
};

// An override set in the tick of a scene start discards that scene's playback and sits on the
// one current before the start; set a tick later it sits on the started scene. Clearing fades
// the override out to what lies underneath.
TEST_P(SpaceOverrideSlotsTest, OverrideSitsOnThePlaybackUnderneath)
{
    const SlotCase c = GetParam();
    load();
    spaces->startScene(10, 0, 100);
    const PlaybackBase* first = current(0);
    engine.tick(106);
    spaces->startScene(11, 0, 106);
    const PlaybackBase* second = current(0);
    if (c.tickBeforeStart)
        engine.tick(112);
    spaces->setSpaceOverride(0, overrideOf(0x8000, -1, -1));
    const PlaybackBase* overridePlayback = current(0);
    EXPECT_NE(dynamic_cast<const OverridePlayback*>(overridePlayback), nullptr);
    EXPECT_EQ(recordOf(0).previousPlayback.get(), c.tickBeforeStart ? second : first);
    EXPECT_TRUE(recordOf(0).previousPlayback->active);
    // A second override piles up in the same playback.
    spaces->setSpaceOverride(keyOf(0, 2), overrideOf(-1, 0x4000, -1));
    EXPECT_EQ(current(0), overridePlayback);
    EXPECT_TRUE(touches(overridePlayback, colour, PlayFixElement::Cyan));

    engine.tick(118);
    spaces->clearSpaceOverride(0, 50);
    EXPECT_EQ(current(0), overridePlayback);
    EXPECT_TRUE(releasing(overridePlayback, plain));
    EXPECT_TRUE(recordOf(0).previousPlayback->active);
    EXPECT_EQ(spaces->getSpaceState(0), (SpaceState{0, 11, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Ticks, SpaceOverrideSlotsTest,
                         ::testing::Values(SlotCase{"same tick", false},
                                           SlotCase{"later tick", true}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                             return std::string(info.param.tickBeforeStart ? "LaterTick"
                                                                           : "SameTick");
                         });

// A space override holds the Dependent child (Overridden); clearing it gives the child back
// its own state: Active, or Modified when the child has an override of its own.
TEST_F(SpaceOverridesTest, SpaceOverrideHoldsDependentChildren)
{
    struct Case
    {
        bool childOverridden;
        State afterClear;
    };
    load();
    for (const Case& c : {Case{false, State::Active}, Case{true, State::Modified}}) {
        SCOPED_TRACE(c.childOverridden);
        spaces->startScene(12, 0, 100);
        if (c.childOverridden)
            spaces->setSpaceOverride(1, overrideOf(0x4000, -1, -1));
        spaces->postChanges();
        events.take();

        spaces->setSpaceOverride(0, overrideOf(0x8000, -1, -1));
        EXPECT_EQ(sceneStateOf(1), State::Overridden);
        EXPECT_EQ(recordOf(1).holders, spaceSet({0}));
        EXPECT_TRUE(touches(current(0), child, PlayFixElement::Intensity));
        spaces->postChanges();
        const auto held = events.take().states;
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].scenes, (std::vector<SceneStateChange>{{1, 12, State::Overridden}}));

        spaces->clearSpaceOverride(0, 0);
        EXPECT_EQ(sceneStateOf(1), c.afterClear);
        EXPECT_TRUE(recordOf(1).holders.none());
        spaces->postChanges();
        const auto released = events.take().states;
        ASSERT_EQ(released.size(), 1u);
        EXPECT_EQ(released[0].scenes, (std::vector<SceneStateChange>{{1, 12, c.afterClear}}));
        spaces->clearSpaceOverride(1, 0);
        engine.tick(106);
    }
}

// Commands 33 and 35 reach the space engine: the record's target is the key, the clear takes
// the space id and the fade.
TEST_F(SpaceOverridesTest, EngineCommandsSetAndClearOverrides)
{
    load();
    spaces->startScene(10, 0, 100);
    PlaybackCommand set(PlaybackCommand::SetSpaceOverride);
    set.operand = std::make_unique<FixtureOverrideRecord>(std::int32_t(keyOf(0, 3)),
                                                          overrideOf(0x8000, -1, -1));
    engine.processCommand(set);
    EXPECT_EQ(spaces->getSpaceState(0).overridden, 1);
    EXPECT_EQ(touchedElements(), (std::vector<std::uint32_t>{warm}));

    engine.tick(106);
    PlaybackCommand clear(PlaybackCommand::ClearSpaceOverrides);
    clear.index = 0;
    clear.value = 50;
    engine.processCommand(clear);
    EXPECT_EQ(spaces->getSpaceState(0).overridden, 0);
    EXPECT_TRUE(releasing(current(0), warm));
}

} // namespace
