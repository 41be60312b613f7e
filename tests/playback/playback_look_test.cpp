#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/override_data.h"

#include "components/lx_engine/playback/element_skew.h"

#include "model/pixel_matrix.h"
#include "model/programming/frame_array.h"
#include "model/programming/static_scene.h"

#include "playback_look_fixture.h"
#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

using namespace LookTest;

class PlaybackLookTest : public LookFixture
{
protected:
    void SetUp() override
    {
        LookFixture::SetUp();
        a = addColourFixture();
        b = addColourFixture();
    }

    std::uint16_t addScene(const Look& look)
    {
        auto scene = Archive::ObjectPtr<StaticScene>::create();
        scene->setLook(look);
        return std::uint16_t(addCommitted(scene));
    }

    static bool printed(const std::string& text)
    {
        const auto texts = PrintCapture::texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::shared_ptr<bitvector> maskOf(std::initializer_list<std::uint16_t> ids)
    {
        auto mask = std::make_shared<bitvector>(2000);
        for (const std::uint16_t id : ids)
            mask->set(id);
        return mask;
    }

    std::uint16_t a = 0;
    std::uint16_t b = 0;
    PrintCapture capture;
};

// Fade and delay of the elements a look gives its fixture elements, directly and through a
// static-scene reference, with the look's own fades or a given one.
TEST_F(PlaybackLookTest, OwnFadeKeepsElementTimesAnyOtherFadeGivesThatFadeAndNoDelay)
{
    const std::uint16_t scene =
        addScene(lookOf({level(b, 0, 200, 300, 70), level(b, 1, 10, 500, 90)}));
    Lkel reference = ofType(level(b, 0, 0, 120, 40, 5), LKEL_REFERENCE);
    reference.setValue(scene);
    const Look look = lookOf({level(a, 0, 255, 100, 50), level(a, 1, 128, 200, 0), reference});

    struct Case
    {
        std::int32_t fade;
        std::int32_t directFade[2], directStart[2], referencedFade, referencedStart;
    };
    for (const Case& c : {Case{PlaybackBase::ownFade, {100, 200}, {50, 0}, 120, 40},
                          Case{30, {30, 30}, {0, 0}, 30, 0}}) {
        playback.addLook(look, 0, -1, c.fade, false, false);
        for (std::uint32_t function : {0u, 1u}) {
            const auto direct = elementsOf(a, function);
            ASSERT_EQ(direct.size(), 1u) << c.fade;
            EXPECT_EQ(direct.front()->fadeTime, c.directFade[function]) << c.fade;
            EXPECT_EQ(direct.front()->startTime, c.directStart[function]) << c.fade;
            const auto referenced = elementsOf(b, function);
            ASSERT_EQ(referenced.size(), 1u) << c.fade;
            EXPECT_EQ(referenced.front()->fadeTime, c.referencedFade) << c.fade;
            EXPECT_EQ(referenced.front()->startTime, c.referencedStart) << c.fade;
            // The referenced elements carry the reference's key.
            EXPECT_EQ(referenced.front()->elementKey, 5) << c.fade;
        }
        playback.kill();
    }
}

TEST_F(PlaybackLookTest, ElementIdsCarryTheLookCounterAndTheElementKey)
{
    const Look look = lookOf({level(a, 0, 255, 0, 0, 9)});
    playback.addLook(look, 0, -1, 0, false, false);
    playback.addLook(look, 0, -1, 0, false, false);
    const auto elements = elementsOf(a, 0);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements.front()->elementKey, 9);
    EXPECT_EQ(elements.front()->lookInstance, 1);
    EXPECT_EQ(playback.lookCounter, 2);
}

TEST_F(PlaybackLookTest, RealTimeSourceTakesThePlaybackPositionAsLookTime)
{
    playback.properties.timecodeSource = 1;
    playback.position = 4000;
    playback.addLook(lookOf({level(a, 0, 255, 0, 10)}), 25, -1, PlaybackBase::ownFade, false,
                     false);
    EXPECT_EQ(elementsOf(a, 0).front()->startTime, 4010);
}

TEST_F(PlaybackLookTest, MaskSkipsOtherFixtureElementsWithTheirTexts)
{
    playback.elementMask = maskOf({a});
    Look look = lookOf({level(a, 0, 255), level(a, 1, 0), level(a, 2, 0), level(a, 3, 0),
                        level(a, 4, 0), level(b, 0, 255)});
    bitvector released(64);
    released.set(b);
    look.addReleaseRun(3, 50, 0, released);
    playback.addLook(look, 0, -1, 0, false, false);
    EXPECT_EQ(elementsOf(a, 0).size(), 1u);
    EXPECT_TRUE(elementsOf(b, 0).empty());
    EXPECT_TRUE(printed("Skipping lkel for fixelId " + std::to_string(b) + "\n"));
    EXPECT_TRUE(printed("Skipping release lkel for fixelId " + std::to_string(b) + "\n"));
}

TEST_F(PlaybackLookTest, ReleaseListsReleaseTheKeyOnIntensityColourAndTemperature)
{
    const Look first = lookOf({level(a, 0, 255, 0, 0, 3), level(a, 1, 255, 0, 0, 3),
                               level(a, 2, 255, 0, 0, 4), level(a, 4, 255, 0, 0, 3)});
    playback.addLook(first, 0, -1, 0, false, false);
    // Elements that have played fade out; the others would end at once.
    engine.playFixElement(a)->refresh();
    Look releasing;
    bitvector ids(64);
    ids.set(a);
    releasing.addReleaseRun(3, 100, 0, ids);
    playback.addLook(releasing, 10, -1, 0, false, false);
    for (std::uint32_t function : {0u, 1u, 2u, 4u}) {
        ASSERT_EQ(elementsOf(a, function).size(), 1u) << function;
        EXPECT_EQ(elementsOf(a, function).front()->getState(),
                  function == 2 ? PlayEl::Normal : PlayEl::Releasing)
            << function;
    }
}

TEST_F(PlaybackLookTest, MaskCompletionSendsUntouchedElementsToTheirDefaults)
{
    playback.elementMask = maskOf({a, b});
    playback.addLook(lookOf({level(a, 0, 255)}), 0, -1, 0, false, false);
    // b: every intensity and colour part -3, which for colour temperature is its default 40.
    for (std::uint32_t function : {0u, 1u, 2u, 3u}) {
        const auto elements = elementsOf(b, function);
        ASSERT_EQ(elements.size(), 1u) << function;
        EXPECT_EQ(endValue(elements.front()), 0) << function;
        EXPECT_EQ(elements.front()->elementKey, 0xFFFF);
    }
    EXPECT_EQ(endValue(elementsOf(b, 4).front()), 40);
    // a keeps the look's intensity; only the parts the look left alone are completed.
    ASSERT_EQ(elementsOf(a, 0).size(), 1u);
    EXPECT_EQ(endValue(elementsOf(a, 0).front()), 255);
    EXPECT_EQ(elementsOf(a, 1).size(), 1u);
}

TEST_F(PlaybackLookTest, MaskCompletionOfOtherFunctionsTakesTheLooksOwnFade)
{
    const std::uint16_t moving = addFixture(model({{0, lookChannel()}, {8, lookChannel(99)}}));
    PlaybackBase other(engine, 8);
    other.addLook(lookOf({level(moving, 8, 10)}), 0, -1, 0, false, false);
    playback.elementMask = maskOf({moving});
    Look look = lookOf({level(moving, 0, 255)});
    look.setFadeTime(50);
    playback.addLook(look, 0, -1, PlaybackBase::ownFade, false, false);
    const auto completed = elementsOf(moving, 8);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(endValue(completed.front()), 99);
    EXPECT_EQ(completed.front()->fadeTime, 50);
    engine.playFixElements().clear();
}

// A mask completion makes its elements one after another in the playback's own storage, the
// look's own elements elsewhere; removing the playback gives that storage back, so the next
// completion starts again where the first one lay, and the other playback's elements stay.
TEST_F(PlaybackLookTest, AMaskCompletionLiesInThePlaybacksOwnStorageAndGoesWithIt)
{
    const std::uint16_t moving =
        addFixture(model({{0, lookChannel()}, {8, lookChannel(99)}, {9, lookChannel(7)}}));
    PlaybackBase other(engine, 8);
    other.addLook(lookOf({level(moving, 8, 10), level(moving, 9, 20)}), 0, -1, 0, false, false);
    playback.elementMask = maskOf({moving});
    playback.addLook(lookOf({level(moving, 0, 255)}), 0, -1, 0, false, false);
    ASSERT_EQ(elementsOf(moving, 8).size(), 1u);
    ASSERT_EQ(elementsOf(moving, 9).size(), 1u);
    const PlayEl* completed = elementsOf(moving, 8).front();
    EXPECT_EQ(endValue(completed), 99);
    EXPECT_EQ(endValue(elementsOf(moving, 9).front()), 7);
    EXPECT_TRUE(playback.completions.holds(completed));
    EXPECT_TRUE(playback.completions.holds(elementsOf(moving, 9).front()));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(elementsOf(moving, 9).front()),
              reinterpret_cast<std::uintptr_t>(completed) +
                  sizeof(CompletionLevelEl<std::uint8_t>));
    EXPECT_FALSE(playback.completions.holds(elementsOf(moving, 0).front()));
    EXPECT_FALSE(playback.completions.holds(param(moving, 8).elements.back().get()));

    engine.removePlaybackElements(playback);
    EXPECT_TRUE(elementsOf(moving, 8).empty());
    EXPECT_TRUE(elementsOf(moving, 9).empty());
    ASSERT_EQ(param(moving, 8).elements.size(), 1u);
    EXPECT_EQ(&param(moving, 8).elements.front()->playback, &other);
    playback.addLook(lookOf({level(moving, 0, 255)}), 0, -1, 0, false, false);
    ASSERT_EQ(elementsOf(moving, 8).size(), 1u);
    EXPECT_EQ(elementsOf(moving, 8).front(), completed);
    engine.playFixElements().clear();
}

// The completion's level elements on the channels of one channel record are alike on every
// fixture element of the model, and each is what a level element made in full for its channel
// is: the record's default level, the completion's fade from the playback's position, and the
// record's crossfade path taken automatically, in the 8-bit and in the 16-bit form.
TEST_F(PlaybackLookTest, MaskCompletionLevelsAreThoseMadeInFullOnEveryFixtureElement)
{
    // Function, default level and crossfade path of the channels the look leaves.
    struct Channel
    {
        std::uint32_t function;
        std::uint16_t level;
        std::uint32_t path;
    };
    const Channel channels[] = {{8, 99, 3}, {9, 0x1234, 5}, {10, 7, 4}};
    const Archive::ObjectId shared = addCommitted(Archive::ObjectPtr<FixtureModel>::create(model({
        {0, lookChannel()},
        {8, PlayTest::channelRecord(false, 99, 3)},
        {9, PlayTest::channelRecord(true, 0x1234, 5)},
        {10, PlayTest::channelRecord(false, 7, 4)},
    })));
    const std::uint16_t first = addFixtureOfModel(shared);
    const std::uint16_t second = addFixtureOfModel(shared);
    PlaybackBase other(engine, 8);
    std::vector<Lkel> below;
    for (const std::uint16_t fixture : {first, second})
        for (const Channel& channel : channels)
            below.push_back(level(fixture, std::uint8_t(channel.function), 10));
    other.addLook(lookOf(below), 0, -1, 0, false, false);
    playback.position = 25;
    playback.elementMask = maskOf({first, second});
    Look look = lookOf({level(first, 0, 255)});
    look.setFadeTime(50);
    playback.addLook(look, 0, -1, PlaybackBase::ownFade, false, false);
    for (const std::uint16_t fixture : {first, second}) {
        for (const Channel& channel : channels) {
            const auto completed = elementsOf(fixture, channel.function);
            ASSERT_EQ(completed.size(), 1u) << fixture << " " << channel.function;
            const PlayEl& made = *completed.front();
            EXPECT_TRUE(playback.completions.holds(&made));
            const std::unique_ptr<PlayEl> full = playback.makeLevelElement(
                channel.level, 50, 0, IntensityChange::LevelToLevel,
                *engine.playFixElement(fixture), param(fixture, channel.function));
            ASSERT_TRUE(full);
            // The completion's own level element of the same width.
            EXPECT_EQ(typeid(made), dynamic_cast<const LtpPlayEl<std::uint16_t>*>(full.get())
                                        ? typeid(CompletionLevelEl<std::uint16_t>)
                                        : typeid(CompletionLevelEl<std::uint8_t>));
            EXPECT_EQ(endValue(&made), channel.level);
            EXPECT_EQ(endValue(&made), endValue(full.get()));
            EXPECT_EQ(made.startTime, 25);
            EXPECT_EQ(made.startTime, full->startTime);
            EXPECT_EQ(made.fadeTime, 50);
            EXPECT_EQ(made.fadeTime, full->fadeTime);
            EXPECT_EQ(made.getPath(), channel.path);
            EXPECT_EQ(made.pathAndState, full->pathAndState);
            EXPECT_TRUE(made.hasFlag(PlayEl::AutoPath));
            EXPECT_EQ(made.flags, full->flags);
            EXPECT_EQ(made.elementKey, 0xFFFF);
            EXPECT_EQ(made.elementKey, full->elementKey);
            EXPECT_EQ(made.lookInstance, full->lookInstance);
            EXPECT_EQ(&made.playback, &full->playback);
        }
    }
    engine.playFixElements().clear();
}

// A hue-table emitter follows the colour mix: completion sends the other functions the look left
// alone to their defaults, never the emitter.
TEST_F(PlaybackLookTest, MaskCompletionLeavesHueTableEmittersAlone)
{
    HueTable table;
    table.functionNumber = 40;
    const std::uint16_t mixing = addFixture(
        model({{0, lookChannel()}, {8, lookChannel(99)}, {40, lookChannel()}}, 0, {table}));
    PlaybackBase other(engine, 8);
    other.addLook(lookOf({level(mixing, 8, 10), level(mixing, 40, 20)}), 0, -1, 0, false, false);
    ASSERT_EQ(param(mixing, 40).elements.size(), 1u);
    playback.elementMask = maskOf({mixing});
    playback.addLook(lookOf({level(mixing, 0, 255)}), 0, -1, 0, false, false);
    ASSERT_EQ(elementsOf(mixing, 8).size(), 1u);
    EXPECT_EQ(endValue(elementsOf(mixing, 8).front()), 99);
    EXPECT_TRUE(elementsOf(mixing, 40).empty());
    EXPECT_EQ(param(mixing, 40).elements.size(), 1u);
    engine.playFixElements().clear();
}

// The intensity and colour a mask completion sends to their defaults are what setOverride makes
// with the default for those parts: the same elements (level, fade, start, the start kind the
// intensity gives the colour parts) at the same places of their lists, between the playbacks of
// higher and of lower priority, beside an inactive playback's element, with the look's intensity
// placed or left, and with a dark and a lit intensity default.
TEST_F(PlaybackLookTest, MaskColourCompletionMakesWhatTheOverrideOfTheDefaultsMakes)
{
    const auto litModel = [this] {
        return model({{0, lookChannel(200)},
                      {1, lookChannel()},
                      {2, lookChannel()},
                      {3, lookChannel()},
                      {4, lookChannel(40)}});
    };
    // Each completed fixture element beside one its reference completes by setOverride: the
    // look's intensity left on the dark and on the lit one, placed on the third.
    const std::uint16_t dark = addColourFixture();
    const std::uint16_t darkReference = addColourFixture();
    const std::uint16_t lit = addFixture(litModel());
    const std::uint16_t litReference = addFixture(litModel());
    const std::uint16_t placed = addColourFixture();
    const std::uint16_t placedReference = addColourFixture();
    PlaybackBase above(engine, 20);
    PlaybackBase below(engine, 21);
    PlaybackBase inactive(engine, 22);
    PlaybackBase reference(engine, 9);
    above.properties.value1 = 10;
    below.properties.value1 = 1;
    inactive.properties.value1 = 1;
    playback.properties.value1 = reference.properties.value1 = 5;
    std::vector<Lkel> aboveLevels, belowLevels, inactiveLevels;
    for (const std::uint16_t fixture :
         {dark, darkReference, lit, litReference, placed, placedReference}) {
        for (const std::uint8_t function : {1, 2})
            aboveLevels.push_back(level(fixture, function, 50));
        for (const std::uint8_t function : {1, 2, 3})
            belowLevels.push_back(level(fixture, function, 60));
        inactiveLevels.push_back(level(fixture, 3, 70));
    }
    above.addLook(lookOf(aboveLevels), 0, -1, 0, false, false);
    below.addLook(lookOf(belowLevels), 0, -1, 0, false, false);
    inactive.addLook(lookOf(inactiveLevels), 0, -1, 0, false, false);
    above.active = below.active = true;
    inactive.active = false;

    playback.position = reference.position = 25;
    playback.elementMask = maskOf({dark, lit, placed});
    playback.addLook(lookOf({level(placed, 0, 255)}), 0, -1, 30, false, false);
    reference.addLook(lookOf({level(placedReference, 0, 255)}), 0, -1, 30, false, false);
    // The yellow lists hold the inactive playback's element: Absent; the others Clear.
    UserApi::OverrideData defaults;
    defaults.intensity = defaults.red = defaults.green = defaults.blue = defaults.temperature = -3;
    reference.setOverride(darkReference, 30, 0, defaults, nullptr, 0b10111, true);
    reference.setOverride(litReference, 30, 0, defaults, nullptr, 0b10111, true);
    defaults.intensity = -1;
    reference.setOverride(placedReference, 30, 0, defaults, nullptr, 0b10110, true);

    const auto counterpart = [&](const PlaybackBase* owner) {
        return owner == &playback ? &reference : owner;
    };
    for (const auto& [completed, expected] :
         {std::pair{dark, darkReference}, {lit, litReference}, {placed, placedReference}}) {
        for (std::uint32_t function = 0; function <= 4; ++function) {
            const PlayElList& made = param(completed, function).elements;
            const PlayElList& wanted = param(expected, function).elements;
            ASSERT_EQ(made.size(), wanted.size()) << completed << " " << function;
            ASSERT_EQ(elementsOf(completed, function).size(), 1u) << completed << " " << function;
            for (std::size_t i = 0; i < made.size(); ++i) {
                const PlayEl& m = *made[i];
                const PlayEl& w = *wanted[i];
                ASSERT_EQ(counterpart(&m.playback), &w.playback)
                    << completed << " " << function << " " << i;
                if (&m.playback != &playback)
                    continue;
                EXPECT_EQ(typeid(m), typeid(w));
                EXPECT_EQ(endValue(&m), endValue(&w)) << completed << " " << function;
                EXPECT_EQ(m.startTime, w.startTime);
                EXPECT_EQ(m.fadeTime, w.fadeTime);
                EXPECT_EQ(m.pathAndState, w.pathAndState) << completed << " " << function;
                EXPECT_EQ(m.flags, w.flags) << completed << " " << function;
                EXPECT_EQ(m.elementKey, w.elementKey);
                EXPECT_EQ(playback.completions.holds(&m), reference.completions.holds(&w));
            }
        }
    }
    // The lit intensity starts up from dark, the dark one goes down to dark: their colour parts
    // take those start kinds, as the placed intensity's take level to level.
    EXPECT_EQ(endValue(elementsOf(lit, 0).front()), 200);
    EXPECT_EQ(endValue(elementsOf(dark, 4).front()), 40);
    engine.playFixElements().clear();
}

TEST_F(PlaybackLookTest, LiveVideoAndFlickerOffIntensityAreReportedAndTheLookGoesOn)
{
    Lkel flicker = ofType(level(a, 1, 0), LKEL_FLICKER);
    const Look look = lookOf({ofType(level(a, 0, 0), LKEL_LIVE_VIDEO), flicker, level(a, 2, 77)});
    playback.addLook(look, 0, -1, 0, false, false);
    EXPECT_TRUE(printed("AddLkel failed for LiveVideoEl\n"));
    const auto texts = PrintCapture::texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("Assert: 'funcId == FUNC_INTENSITY' is FALSE") != std::string::npos;
    }));
    EXPECT_TRUE(elementsOf(a, 1).empty());
    EXPECT_EQ(endValue(elementsOf(a, 2).front()), 77);
}

TEST_F(PlaybackLookTest, CorruptElementsAreSkipped)
{
    const std::uint16_t selfScene = addScene(Look());
    Lkel self = ofType(level(a, 0, 0), LKEL_REFERENCE);
    self.setValue(selfScene);
    {
        // A scene whose look refers to itself.
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<StaticScene>::edit(selfScene)->setLook(lookOf({self}));
        transaction.commit();
    }
    Lkel missingScene = self;
    missingScene.setValue(400);
    Lkel missingSequence = ofType(level(a, 1, 0), LKEL_SEQUENCE_REF);
    missingSequence.setValue(12);
    const Look look =
        lookOf({ofType(level(a, 0, 10), 13), ofType(level(a, 0, 10), 15), self, missingScene,
                missingSequence, level(1999, 0, 10), level(0xFFFE, 0, 10), level(b, 0, 66)});
    playback.addLook(look, 0, -1, 0, false, false);
    EXPECT_TRUE(elementsOf(a, 0).empty());
    EXPECT_TRUE(elementsOf(a, 1).empty());
    EXPECT_EQ(endValue(elementsOf(b, 0).front()), 66);
    EXPECT_TRUE(factory.calls.empty());
    const auto texts = PrintCapture::texts();
    for (const char* fault :
         {"unknown kind 13", "fixture element 65534 beyond the table", "static scene"}) {
        EXPECT_EQ(std::count_if(
                      texts.begin(), texts.end(),
                      [fault](const std::string& t) { return t.find(fault) != std::string::npos; }),
                  1)
            << fault;
    }
}

TEST_F(PlaybackLookTest, AFunctionTheElementLacksLosesNoLaterFunctions)
{
    const std::uint16_t sparse = addFixture(model({{0, lookChannel()}, {4, lookChannel()}}));
    playback.addLook(lookOf({level(sparse, 0, 1), level(sparse, 2, 2), level(sparse, 4, 3)}), 0, -1,
                     0, false, false);
    EXPECT_EQ(endValue(elementsOf(sparse, 4).front()), 3);
    // Descending order inside a fixture element: the cursor has passed the function.
    playback.addLook(lookOf({level(a, 4, 1), level(a, 0, 2)}), 0, -1, 0, false, false);
    EXPECT_TRUE(elementsOf(a, 0).empty());
}

TEST_F(PlaybackLookTest, HueTableEmittersTheLookLeavesAloneGoToZero)
{
    HueTable red;
    red.functionNumber = 40;
    HueTable amber;
    amber.functionNumber = 41;
    const FixtureModel definition =
        model({{0, lookChannel()}, {40, lookChannel()}, {41, lookChannel()}},
              PlayFixElement::HueTables, {red, amber});
    const std::uint16_t hue = addFixture(definition);
    const std::uint16_t set = addFixture(definition);
    playback.addLook(lookOf({level(hue, 0, 255), level(set, 41, 9)}), 0, -1, 0, false, false);
    for (std::uint32_t function : {40u, 41u}) {
        ASSERT_EQ(elementsOf(hue, function).size(), 1u) << function;
        EXPECT_EQ(endValue(elementsOf(hue, function).front()), 0);
    }
    EXPECT_TRUE(elementsOf(set, 40).empty());
    EXPECT_EQ(endValue(elementsOf(set, 41).front()), 9);
}

TEST_F(PlaybackLookTest, SequenceAndFrameElementsShareOneTimerPerCue)
{
    Look look;
    LookSequence sequence;
    look.addSequence(sequence);
    Lkel seq = ofType(level(a, 1, 0), LKEL_SEQUENCE_REF);
    seq.setValue(0);
    look.appendLkel(seq);
    Lkel seq2 = seq;
    seq2.setParamIndex(2);
    look.appendLkel(seq2);
    playback.addLook(look, 30, 4, 0, false, false);
    ASSERT_EQ(playback.timers.size(), 1u);
    EXPECT_EQ(playback.timers.front()->key, 4);
    EXPECT_EQ(playback.timers.front()->start, 30);
    EXPECT_EQ(playback.timers.front()->users, 2);
    EXPECT_EQ(factory.calls, (std::vector<std::string>{"sequence f1", "sequence f2"}));
    // A restart finds the cue's timer and starts it again.
    playback.addLook(look, 80, 4, 0, false, true);
    EXPECT_EQ(playback.timers.size(), 1u);
    EXPECT_EQ(playback.timers.front()->start, 80);
}

TEST_F(PlaybackLookTest, DaliTargetsOfTheLookAndOfAReferencedSceneGoThroughTheFactory)
{
    const std::uint16_t dali =
        addFixture(model({{0, lookChannel()}, {1, lookChannel()}, {5, lookChannel()}}));
    DaliEl targets;
    targets.set(0, 200);
    targets.set(1, 55);
    targets.set(5, 7);
    targets.set(9, 1);
    targets.setFadeTimeCode(3);
    Look sceneLook;
    sceneLook.setDaliEl(dali, DaliEl(targets));
    const std::uint16_t scene = addScene(sceneLook);

    playback.addLook(lookOf({Lkel::makeReference(scene)}), 0, -1, PlaybackBase::ownFade, false,
                     false);
    const std::string id = std::to_string(dali);
    // Kind 1 drives cyan with 255 - v; kind 9 has no parameter.
    EXPECT_EQ(factory.calls,
              (std::vector<std::string>{"dali k0 f0 v200 fade3", "dali k1 f1 v200 fade3",
                                        "dali k5 f5 v7 fade3", "targets " + id + " fade-"}));
    factory.calls.clear();
    // A fade of 100 centisecs is DALI fade code 2.
    playback.addLook(sceneLook, 0, -1, 100, false, false);
    EXPECT_EQ(factory.calls.back(), "targets " + id + " fade2");
    EXPECT_EQ(factory.calls.front(), "dali k0 f0 v200 fade2");
}

class PixelMatrixLookTest : public PlaybackLookTest
{
protected:
    static constexpr std::uint32_t frameArrayId = 12;

    // A fixture of the model placed in the next cell of a one-row matrix.
    std::uint16_t place(const Channels& channels)
    {
        const std::uint16_t element =
            addFixture(model(channels, FixtureModelElement::ColourMixing));
        PixelOccupant occupant;
        occupant.fixtureId = std::uint32_t(lastFixtureId);
        occupant.elementId = element;
        placements.emplace_back(occupant, QPoint(int(placements.size()), 0));
        return element;
    }

    // The matrix of the placements, its pixel index in the engine and its frame array.
    std::uint16_t addMatrix()
    {
        const Archive::ObjectId matrixId =
            addPixelMatrix(1, QSize(int(placements.size()), 1), placements);
        auto array = Archive::ObjectPtr<FrameArray>::create();
        array->setUsedObject(FrameArray::pixelMatrixKind, matrixId);
        addCommitted(array, frameArrayId);
        engine.buildPixelMatrixIndex(*Archive::findObject<PixelMatrix>(matrixId));
        return std::uint16_t(matrixId);
    }

    // A pixel-matrix element: a wipe at 0 degrees with a spread of 25 % over 1000 centisecs.
    static Lkel pixelElement(std::uint16_t matrix, std::uint16_t temperature)
    {
        Lkel p;
        p.setType(LKEL_PIXEL_MATRIX);
        p.setParamIndex(std::uint8_t(matrix));
        p.setElementId(0);
        p.setFxMode(ElementSkew::Wipe);
        p.setData(25);
        p.setSourceNumber(6);
        p.setValue(temperature);
        p.setFadeTime(1000);
        p.setDelayTimeCode(frameArrayId);
        return p;
    }

    std::vector<std::pair<PixelOccupant, QPoint>> placements;
};

TEST_F(PixelMatrixLookTest, EveryPixelGetsFullIntensityItsFrameColourAndTemperature)
{
    const Channels full = {{0, lookChannel()},
                           {1, lookChannel()},
                           {2, lookChannel()},
                           {3, lookChannel()},
                           {4, lookChannel()}};
    const std::uint16_t first = place(full);
    const std::uint16_t dark = place({{1, lookChannel()}, {2, lookChannel()}, {3, lookChannel()}});
    const std::uint16_t last =
        place({{0, lookChannel()}, {1, lookChannel()}, {2, lookChannel()}, {3, lookChannel()}});
    const std::uint16_t matrix = addMatrix();
    ASSERT_EQ(engine.pixelIndex(matrix, last), 2);

    playback.addLook(lookOf({pixelElement(matrix, 0x8000)}), 0, -1, PlaybackBase::ownFade, false,
                     false);
    // The wipe spreads the fade: a quarter of it per pixel, delays 0 to 750.
    for (const auto& [element, delay] :
         {std::pair<std::uint16_t, std::int32_t>{first, 0}, {last, 750}}) {
        const PlayEl* intensity = elementsOf(element, 0).front();
        EXPECT_EQ(endValue(intensity), 255);
        EXPECT_EQ(intensity->fadeTime, 250);
        EXPECT_EQ(intensity->startTime, delay);
        EXPECT_EQ(intensity->elementKey, 6);
    }
    EXPECT_EQ(endValue(elementsOf(first, 4).front()), 128);
    EXPECT_TRUE(elementsOf(dark, 1).empty());
    EXPECT_EQ(factory.calls,
              (std::vector<std::string>{"video f1 ch0", "video f2 ch1", "video f3 ch2",
                                        "video f1 ch6", "video f2 ch7", "video f3 ch8"}));
    // One timer for the look; the elements of the frames are bound to it.
    ASSERT_EQ(playback.timers.size(), 1u);
    EXPECT_EQ(playback.timers.front()->users, 6);
}

TEST_F(PixelMatrixLookTest, PixelsOutsideTheMaskAreSkipped)
{
    const Channels channels = {{0, lookChannel()}, {1, lookChannel()}};
    const std::uint16_t inside = place(channels);
    const std::uint16_t outside = place(channels);
    const std::uint16_t matrix = addMatrix();
    playback.elementMask = maskOf({inside});
    playback.addLook(lookOf({pixelElement(matrix, 0)}), 0, -1, 0, false, false);
    EXPECT_EQ(elementsOf(inside, 0).size(), 1u);
    EXPECT_TRUE(elementsOf(outside, 0).empty());
    EXPECT_TRUE(printed("Skipping pixel for fixelId " + std::to_string(outside) + "\n"));
}

TEST_F(PlaybackLookTest, RecordingsPlayEveryRecordedChannel)
{
    const std::uint16_t virtualIntensity = addFixture([] {
        Channels channels = {{0, lookChannel()}, {1, lookChannel()}, {4, lookChannel()}};
        channels[0].isVirtual = true;
        channels[1].patchOffset = 3;
        channels[4].patchOffset = 7;
        return model(channels);
    }());
    addCommitted(Archive::ObjectPtr<FrameArray>::create(), 20);
    Lkel recording = ofType(level(virtualIntensity, 0, 0, 150, 30, 2), LKEL_VIDEO);
    recording.setDelayTimeCode(20);
    recording.setData(100);
    Lkel missing = ofType(level(a, 0, 0), LKEL_VIDEO);
    missing.setDelayTimeCode(21);
    playback.addLook(lookOf({recording, missing}), 0, 2, PlaybackBase::ownFade, false, false);
    EXPECT_EQ(factory.calls, (std::vector<std::string>{"record f1 ch103", "record f4 ch107"}));
    // The virtual intensity goes to full at once, without an effect.
    const PlayEl* intensity = elementsOf(virtualIntensity, 0).front();
    EXPECT_EQ(endValue(intensity), 255);
    EXPECT_EQ(intensity->fadeTime, 0);
    EXPECT_EQ(dynamic_cast<const LtpPlayEl<std::uint8_t>*>(intensity)->fxSize, 0);
    EXPECT_TRUE(elementsOf(a, 0).empty());
    ASSERT_EQ(playback.timers.size(), 1u);
    EXPECT_EQ(playback.timers.front()->key, 2);
}

} // namespace
