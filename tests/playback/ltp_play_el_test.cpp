#include "components/lx_engine/playback/ltp_play_el.h"

#include "model/programming/lkel.h"

#include "play_element_test_support.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using PlayTest::channelRecord;
using PlayTest::constantTable;
using PlayTest::lookAt;
using PlayTest::shared;

// A level element of one function with an optional effect.
Lkel levelElement(std::uint8_t function, std::uint16_t value, std::uint8_t path = 1,
                  std::uint8_t fxTable = 0, std::uint8_t fxSize = 0, std::uint8_t fxFlags = 0)
{
    return PlayTest::effectElement(LKEL_LEVEL, function, value, path, fxTable, fxSize, fxFlags);
}

class LtpPlayElTest : public PlayTest::PlayElementTest
{
protected:
    // Slot 20 holds a table of constant full value: an effect offset equal to its size.
    static constexpr std::uint8_t fullTable = 20;

    LtpPlayElTest() { engine.setFxTable(fullTable, shared(constantTable(0x10000))); }

    template <class T = std::uint8_t>
    LtpPlayEl<T>* add(PlayParam& param, PlaybackBase& owner, const Lkel& element,
                      const AddLookData& data, std::uint32_t key = 1)
    {
        auto made = std::make_unique<LtpPlayEl<T>>(owner, key, &owner.fxTimer);
        made->initialise(element, param, data);
        LtpPlayEl<T>* raw = made.get();
        param.addElement(std::move(made), false);
        return raw;
    }

    void refreshAt(PlayParam& param, std::int32_t position)
    {
        playback.position = position;
        lower.position = position;
        param.refresh(fixture);
    }

    Parameter record8 = channelRecord(false);
    Parameter record16 = channelRecord(true);
    PlaybackBase lower{engine, 2};
};

struct PathCase
{
    std::uint32_t function;
    std::uint8_t path;
    std::uint8_t defaultPath;
    std::uint8_t expected;
    bool automatic;
};

// Paths 8 and up name the function they act on; path 0 takes the channel's default.
TEST_F(LtpPlayElTest, PathSelectionFollowsTheFunction)
{
    const PathCase cases[] = {
        {0, 8, 1, 1, false},   {0, 9, 1, 1, false},   {0, 12, 1, 13, false}, {0, 13, 1, 12, false},
        {0, 10, 1, 10, false}, {0, 11, 1, 11, false}, {0, 14, 1, 14, false}, {0, 15, 1, 15, false},
        {1, 10, 1, 1, false},  {3, 11, 1, 1, false},  {4, 10, 1, 1, false},  {2, 8, 1, 8, false},
        {4, 12, 1, 12, false}, {15, 8, 1, 1, false},  {8, 13, 1, 1, false},  {30, 15, 1, 1, false},
        {0, 5, 1, 5, false},   {11, 7, 1, 7, false},  {0, 0, 2, 2, true},    {15, 0, 0x13, 3, true},
    };
    for (const PathCase& c : cases) {
        const Parameter record = channelRecord(false, 0, c.defaultPath);
        const auto param = makeParam(c.function, record);
        LtpPlayEl<std::uint8_t> element(playback, 1, &playback.fxTimer);
        element.setTiming(c.function, *param, 10, 100, 5, c.path);
        EXPECT_EQ(element.getPath(), c.expected) << c.function << " " << int(c.path);
        EXPECT_EQ(element.hasFlag(PlayEl::AutoPath), c.automatic) << c.function;
        EXPECT_EQ(element.startTime, 15);
        EXPECT_EQ(element.fadeTime, 100);
    }
}

struct StartCase
{
    std::uint8_t type;
    std::uint32_t function;
    std::uint8_t path;
    IntensityChange change;
    std::uint8_t expected;
};

// A colour started from dark snaps at the start, one going to dark at the end.
TEST_F(LtpPlayElTest, StartKindChoosesTheColourPath)
{
    const StartCase cases[] = {
        {LKEL_LEVEL, 1, 1, IntensityChange::UpFromDark, 2},
        {LKEL_LEVEL, 3, 5, IntensityChange::DownToDark, 3},
        {LKEL_LEVEL, 4, 1, IntensityChange::LevelToLevel, 1},
        {LKEL_LEVEL, 7, 1, IntensityChange::UpFromDark, 1},
        {LKEL_LEVEL, 0, 1, IntensityChange::UpFromDark, 1},
        {LKEL_LEVEL, 2, 3, IntensityChange::UpFromDark, 3},
        {LKEL_LEVEL, 2, 9, IntensityChange::UpFromDark, 9},
        {LKEL_VIDEO, 1, 1, IntensityChange::UpFromDark, 1},
    };
    for (const StartCase& c : cases) {
        const auto param = makeParam(c.function, record8);
        LtpPlayEl<std::uint8_t> element(playback, 1, &playback.fxTimer);
        element.setTiming(c.function, *param, 0, 100, 0, c.path);
        element.adjustPathForFunction(c.type, c.function, &fixture, c.change);
        EXPECT_EQ(element.getPath(), c.expected) << int(c.type) << " " << c.function;
    }
    // A video element whose channel has no default path runs linear.
    const Parameter noDefault = channelRecord(false, 0, 0);
    const auto param = makeParam(1, noDefault);
    LtpPlayEl<std::uint8_t> video(playback, 1, &playback.fxTimer);
    video.setTiming(1, *param, 0, 100, 0, 0);
    video.adjustPathForFunction(LKEL_VIDEO, 1, &fixture, IntensityChange::UpFromDark);
    EXPECT_EQ(video.getPath(), 1);
    EXPECT_TRUE(video.hasFlag(PlayEl::AutoPath));
}

// A hue-table fixture's colour snaps while its hue levels of this tick are not yet known.
TEST_F(LtpPlayElTest, HueTableColourSnapsUntilTheHueLevelsAreKnown)
{
    fixture.flags = PlayFixElement::HueTables;
    const auto param = makeParam(2, record8);
    LtpPlayEl<std::uint8_t> early(playback, 1, &playback.fxTimer);
    early.setTiming(2, *param, 0, 100, 0, 1);
    early.adjustPathForFunction(LKEL_LEVEL, 2, &fixture, IntensityChange::LevelToLevel);
    EXPECT_EQ(early.getPath(), 2);
    fixture.hueLevel(40);
    LtpPlayEl<std::uint8_t> later(playback, 1, &playback.fxTimer);
    later.setTiming(2, *param, 0, 100, 0, 1);
    later.adjustPathForFunction(LKEL_LEVEL, 2, &fixture, IntensityChange::LevelToLevel);
    EXPECT_EQ(later.getPath(), 1);
}

// Of a hue-table fixture's channels started level to level, only the colours (functions 1 to 4)
// snap before the hue levels are known; the intensity and the channels after the colours keep
// their path.
TEST_F(LtpPlayElTest, OnlyTheColoursOfAHueTableFixtureWaitForItsHueLevels)
{
    fixture.flags = PlayFixElement::HueTables;
    const std::pair<std::uint32_t, std::uint8_t> cases[] = {{0, 1}, {1, 2}, {4, 2}, {5, 1}, {7, 1}};
    for (const auto& [function, expected] : cases) {
        const auto param = makeParam(function, record8);
        LtpPlayEl<std::uint8_t> element(playback, 1, &playback.fxTimer);
        element.setTiming(function, *param, 0, 100, 0, 1);
        element.adjustPathForFunction(LKEL_LEVEL, function, &fixture,
                                      IntensityChange::LevelToLevel);
        EXPECT_EQ(element.getPath(), expected) << function;
    }
}

TEST_F(LtpPlayElTest, FadeOfZeroGivesTheTargetAndTheFullEffectAtOnce)
{
    const auto param = makeParam(7, record8);
    auto* element = add(*param, playback, levelElement(7, 200, 1, fullTable, 40), lookAt(0, 0));
    refreshAt(*param, 0);
    EXPECT_EQ(param->level, 200);
    EXPECT_EQ(element->fxCurrent, 40);
    EXPECT_EQ(param->fxSum, 40);
    EXPECT_EQ(param->output, 240);
    EXPECT_EQ(param->lastOwner, &playback);
    EXPECT_TRUE(element->hasFlag(PlayEl::Contributed));
    EXPECT_TRUE(playback.activeThisTick);
}

// The level fades from the value it found; the effect grows from 0 along the same curve.
TEST_F(LtpPlayElTest, EffectGrowsWithTheFade)
{
    const Parameter record = channelRecord(false, 40);
    const auto param = makeParam(7, record);
    auto* element = add(*param, playback, levelElement(7, 240, 1, fullTable, 100), lookAt(0, 100));
    refreshAt(*param, 0);
    EXPECT_EQ(element->startVal, 40);
    refreshAt(*param, 50);
    EXPECT_NEAR(param->level, 140, 1);
    EXPECT_NEAR(element->fxCurrent, 50, 1);
    EXPECT_EQ(param->fxSum, element->fxCurrent);
    refreshAt(*param, 100);
    EXPECT_EQ(param->level, 240);
    EXPECT_EQ(element->fxCurrent, 100);
    EXPECT_EQ(element->fadeTime, 0);
}

// A 16-bit element keeps all 16 bits of its level and widens its effect size.
TEST_F(LtpPlayElTest, SixteenBitElementsWidenTheirEffect)
{
    const auto param = makeParam(7, record16);
    auto* element = add<std::uint16_t>(*param, playback, levelElement(7, 0x1234, 1, fullTable, 10),
                                       lookAt(0, 0));
    EXPECT_EQ(element->endVal, 0x1234);
    EXPECT_EQ(element->fxSize, 2570);
    refreshAt(*param, 0);
    EXPECT_EQ(param->output, 0x1234 + 2570);
    const auto narrow = makeParam(7, record8);
    auto* low = add(*narrow, playback, levelElement(7, 0x1234, 1, fullTable, 10), lookAt(0, 0));
    EXPECT_EQ(low->endVal, 0x34);
    EXPECT_EQ(low->fxSize, 10);
}

TEST_F(LtpPlayElTest, EffectFlagsComeFromTheLookElement)
{
    const auto param = makeParam(7, record8);
    auto* element =
        add(*param, playback, levelElement(7, 100, 1, fullTable, 30, 0x13), lookAt(0, 0));
    EXPECT_TRUE(element->isFxMirror());
    EXPECT_TRUE(element->isFxReverse());
    EXPECT_TRUE(element->hasFlag(PlayEl::FxSnapOnRelease));
    refreshAt(*param, 0);
    EXPECT_EQ(param->fxSum, -30);
    EXPECT_EQ(param->output, 70);
}

// Every field of an element, for comparing two elements whole.
template <class T> auto elementFields(const LtpPlayEl<T>& e)
{
    return std::make_tuple(&e.playback, e.startTime, e.fadeTime, e.pathAndState, e.flags,
                           e.elementKey, e.lookInstance, e.endVal, e.startVal, e.fxSize,
                           e.fxCurrent, e.fxTable, e.fxKept, e.fxOverridden, e.overrideScale,
                           e.lookup, e.period, e.offset, e.activeFraction, e.lastHalf, e.shotsLeft,
                           e.direction, e.style);
}

// A loop point sets an element anew in its own storage from its kept start: after refreshes, an
// override and a release it is field for field what a new element initialised from the kept
// start is; where the kept start does not hold it changes nothing.
template <class T>
void expectRestartAsNew(PlayParam& param, PlaybackBase& playback, PlaybackBase& above,
                        PlayFixElement& fixture)
{
    const Lkel look = levelElement(7, 0x1234, 0, 4, 40, 0x13);
    AddLookData first = lookAt(0, 100);
    first.fxOffset = 130;
    LevelElementStart kept;
    auto made = std::make_unique<LtpPlayEl<T>>(playback, 1, &playback.fxTimer);
    made->initialise(look, param, first, kept);
    ASSERT_TRUE(kept.valid);
    LtpPlayEl<T>& element = *made;
    param.addElement(std::move(made), false);
    // Overridden for a while, then released: most fields move off their first values.
    auto over = std::make_unique<LtpPlayEl<T>>(above, 5, &above.fxTimer);
    over->initialise(levelElement(7, 0x80), param, lookAt(60, 50));
    param.addElement(std::move(over), false);
    for (const std::int32_t position : {0, 30, 70, 90}) {
        playback.position = above.position = position;
        playback.fxTimer.elapsed = position;
        param.refresh(fixture);
    }
    param.releasePlayback(above, 95, 0);
    param.releasePlayback(playback, 100, 40);
    playback.position = 120;
    param.refresh(fixture);
    ASSERT_EQ(element.getState(), PlayEl::Releasing);

    AddLookData again = lookAt(1000, 100, 7);
    again.fxOffset = 130 + 3 * 100;
    const std::uint32_t id = 0x00030001;
    LtpPlayEl<T> fresh(playback, id, &playback.fxTimer);
    LevelElementStart freshKept = kept;
    fresh.initialise(look, param, again, freshKept);
    ASSERT_TRUE(element.restart(id, look, again, kept));
    EXPECT_EQ(elementFields(element), elementFields(fresh));

    // Another phase of the effect offset: the kept start does not hold.
    AddLookData shifted = again;
    shifted.fxOffset = again.fxOffset + 25;
    shifted.phasePeriod = 0;
    const auto before = elementFields(element);
    EXPECT_FALSE(element.restart(0x00040001, look, shifted, kept));
    EXPECT_EQ(elementFields(element), before);
}

TEST_F(LtpPlayElTest, RestartInPlaceIsANewElementFromTheKeptStart)
{
    const auto narrow = makeParam(7, record8);
    expectRestartAsNew<std::uint8_t>(*narrow, playback, lower, fixture);
    const auto wide = makeParam(7, record16);
    expectRestartAsNew<std::uint16_t>(*wide, playback, lower, fixture);
}

// A kept start made at one phase of the effect offset serves another: the element made from it
// and the start kept then are what a full initialise at the new phase makes and keeps, for
// effect offsets of the look element inside and beyond the period and effect offsets on either
// side of 0. A start made without an effect has no phase to move.
template <class T> void expectKeptStartAtAnotherPhase(PlayParam& param, PlaybackBase& playback)
{
    const auto keptFields = [](const LevelElementStart& k) {
        return std::make_tuple(k.valid, k.anyChange, k.change, k.effect, k.phase, k.pathAndState,
                               k.flags, k.fxTable, k.fxSize, k.timing.lookup, k.timing.period,
                               k.timing.offset, k.timing.activeFraction, k.timing.lastHalf,
                               k.timing.shotsLeft, k.timing.direction, k.timing.style);
    };
    for (const std::int32_t lookOffset : {0, 30, 99, 250}) {
        for (const std::uint8_t fxTable : {std::uint8_t(4), std::uint8_t(0)}) {
            Lkel look = levelElement(7, 0x1234, 0, fxTable, fxTable != 0 ? 40 : 0, 0x13);
            look.setFxTiming(100, lookOffset, 30);
            AddLookData first = lookAt(0, 100);
            first.fxOffset = 130;
            LevelElementStart kept;
            LtpPlayEl<T>(playback, 1, &playback.fxTimer).initialise(look, param, first, kept);
            for (const std::int32_t fxOffset : {155, 430, -45, 7, 130}) {
                SCOPED_TRACE(testing::Message() << "look offset " << lookOffset << ", table "
                                                << int(fxTable) << ", effect offset " << fxOffset);
                AddLookData again = lookAt(1000, 100, 7);
                again.fxOffset = fxOffset;
                LtpPlayEl<T> fresh(playback, 3, &playback.fxTimer);
                LevelElementStart freshKept;
                fresh.initialise(look, param, again, freshKept);
                AddLookData moved = lookAt(1000, 100, 7);
                moved.fxOffset = fxOffset;
                LtpPlayEl<T> element(playback, 3, &playback.fxTimer);
                element.initialise(look, param, moved, kept);
                EXPECT_EQ(elementFields(element), elementFields(fresh));
                EXPECT_EQ(keptFields(kept), keptFields(freshKept));
            }
        }
    }
}

TEST_F(LtpPlayElTest, KeptStartMovesToAnotherPhaseOfTheEffectOffset)
{
    const auto narrow = makeParam(7, record8);
    expectKeptStartAtAnotherPhase<std::uint8_t>(*narrow, playback);
    const auto wide = makeParam(7, record16);
    expectKeptStartAtAnotherPhase<std::uint16_t>(*wide, playback);
}

// A kept start made for one start kind serves another: the element made from it and the start
// kept then are what a full initialise for the other kind makes and keeps, for every pair of
// kinds, colours and other functions, the channel's default path, paths the start kind moves and
// paths it leaves alone, with and without an effect.
TEST_F(LtpPlayElTest, KeptStartFollowsAnotherStartKind)
{
    // A start that serves any kind keeps the kind it was made for.
    const auto keptFields = [](const LevelElementStart& k) {
        return std::make_tuple(k.valid, k.anyChange, k.anyChange ? IntensityChange{} : k.change,
                               k.effect, k.phase, k.pathAndState, k.flags, k.fxTable, k.fxSize,
                               k.timing.period, k.timing.offset);
    };
    constexpr IntensityChange kinds[] = {IntensityChange::LevelToLevel, IntensityChange::UpFromDark,
                                         IntensityChange::DownToDark};
    for (const std::uint8_t function : {std::uint8_t(1), std::uint8_t(4), std::uint8_t(7)}) {
        const Parameter record = channelRecord(false, 0, 5);
        const auto param = makeParam(function, record);
        for (const std::uint8_t path : {0, 1, 2, 3, 5, 9, 10}) {
            for (const std::uint8_t fxTable : {std::uint8_t(0), std::uint8_t(4)}) {
                const Lkel look =
                    levelElement(function, 0x1234, path, fxTable, fxTable != 0 ? 40 : 0, 0x13);
                for (const IntensityChange from : kinds) {
                    for (const IntensityChange to : kinds) {
                        SCOPED_TRACE(testing::Message()
                                     << "function " << int(function) << ", path " << int(path)
                                     << ", table " << int(fxTable) << ", from " << int(from)
                                     << " to " << int(to));
                        AddLookData first = lookAt(0, 100);
                        first.intensityChange = from;
                        first.fxOffset = 130;
                        LevelElementStart kept;
                        LtpPlayEl<std::uint8_t>(playback, 1, &playback.fxTimer)
                            .initialise(look, *param, first, kept);
                        AddLookData again = lookAt(1000, 60, 7);
                        again.intensityChange = to;
                        again.fxOffset = 130 + 3 * 100;
                        LtpPlayEl<std::uint8_t> fresh(playback, 3, &playback.fxTimer);
                        LevelElementStart freshKept;
                        fresh.initialise(look, *param, again, freshKept);
                        LtpPlayEl<std::uint8_t> element(playback, 3, &playback.fxTimer);
                        element.initialise(look, *param, again, kept);
                        EXPECT_EQ(elementFields(element), elementFields(fresh));
                        EXPECT_EQ(keptFields(kept), keptFields(freshKept));
                    }
                }
            }
        }
    }
}

// A level without a look element: no effect, the start kind's colour path.
TEST_F(LtpPlayElTest, FixedLevelsHaveNoEffect)
{
    const auto param = makeParam(1, record8);
    LtpPlayEl<std::uint8_t> element(playback, 0xFFFFFFFF, &playback.fxTimer);
    element.initialise(*param, 0x1280, 30, 50, 1, IntensityChange::DownToDark, &fixture);
    EXPECT_EQ(element.endVal, 0x80);
    EXPECT_EQ(element.startTime, 30);
    EXPECT_EQ(element.fadeTime, 50);
    EXPECT_EQ(element.getPath(), 3);
    EXPECT_EQ(element.fxSize, 0);
    EXPECT_EQ(element.fxTable, 0);
    EXPECT_EQ(element.elementKey, 0xFFFF);
    EXPECT_EQ(element.lookInstance, 0xFFFF);
}

// An unexpired delay leaves the channel to the lower elements and marks the playback.
TEST_F(LtpPlayElTest, DelayedElementLetsTheLowerOnePlay)
{
    playback.properties.value1 = 5;
    const auto param = makeParam(7, record8);
    add(*param, lower, levelElement(7, 30), lookAt(0, 0));
    auto* delayed = add(*param, playback, levelElement(7, 200), lookAt(0, 0, 50));
    refreshAt(*param, 10);
    EXPECT_EQ(param->delayedElement, delayed);
    EXPECT_TRUE(playback.delayPending);
    EXPECT_EQ(param->output, 30);
    EXPECT_FALSE(delayed->hasFlag(PlayEl::Started));
    refreshAt(*param, 50);
    EXPECT_EQ(param->output, 200);
    EXPECT_EQ(delayed->startVal, 30);
}

// The element below keeps an ever smaller effect while its overrider fades in, and stops once
// its share falls to 654 / 65536 or less.
TEST_F(LtpPlayElTest, OverriddenEffectShrinksAndStopsAtOnePercent)
{
    playback.properties.value1 = 5;
    const auto param = makeParam(7, record8);
    auto* below = add(*param, lower, levelElement(7, 100, 1, fullTable, 200), lookAt(0, 0));
    refreshAt(*param, 0);
    ASSERT_EQ(param->fxSum, 200);
    add(*param, playback, levelElement(7, 50), lookAt(100, 1000));
    std::int32_t previousFx = 200;
    std::uint16_t previousScale = 0x8000;
    std::int32_t stoppedAt = -1;
    for (std::int32_t t = 100; t <= 1100; t += 5) {
        refreshAt(*param, t);
        EXPECT_LE(param->fxSum, previousFx) << t;
        EXPECT_LE(below->overrideScale, previousScale) << t;
        previousFx = param->fxSum;
        previousScale = below->overrideScale;
        if (stoppedAt < 0 && !below->hasFlag(PlayEl::Contributed))
            stoppedAt = t;
    }
    // o = 0x10000 - progress; it falls to 654 at 99 % of the fade.
    EXPECT_GE(stoppedAt, 1085);
    EXPECT_LE(stoppedAt, 1095);
    EXPECT_EQ(param->fxSum, 0);
    EXPECT_EQ(param->output, 50);
}

// Released without an effect, the element is the lower value's modifier for its release fade.
TEST_F(LtpPlayElTest, ReleaseHandsTheValueDownForTheReleaseFade)
{
    const Parameter record = channelRecord(false, 20);
    const auto param = makeParam(7, record);
    auto* element = add(*param, playback, levelElement(7, 220), lookAt(0, 0));
    expectReleaseFade(*param, *element, 220, 20);
    EXPECT_EQ(element->startVal, 220);
}

// A release that starts before the element's clock reaches it ends the element at once.
TEST_F(LtpPlayElTest, ReleaseBeforeItsStartEndsTheElement)
{
    const auto param = makeParam(7, record8);
    auto* element = add(*param, playback, levelElement(7, 220), lookAt(0, 0));
    refreshAt(*param, 50);
    param->releasePlayback(playback, 80, 100);
    playback.position = 60;
    EXPECT_TRUE(element->refresh(*param));
    EXPECT_EQ(element->getState(), PlayEl::Finished);
}

// A released element with an effect fades the effect out over the release.
TEST_F(LtpPlayElTest, ReleaseFadesTheEffectOut)
{
    const auto param = makeParam(7, record8);
    add(*param, playback, levelElement(7, 100, 1, fullTable, 80), lookAt(0, 0));
    refreshAt(*param, 0);
    ASSERT_EQ(param->fxSum, 80);
    param->releasePlayback(playback, 10, 100);
    refreshAt(*param, 60);
    EXPECT_NEAR(param->fxSum, 40, 1);
    refreshAt(*param, 110);
    EXPECT_EQ(param->fxSum, 0);
}

// Damaged programming: a negative fade is reported and plays as a snap; an FX table slot
// without a table gives no effect.
TEST_F(LtpPlayElTest, DamagedTimingAndMissingTablesKeepTheEngineRunning)
{
    PrintCapture capture;
    const auto param = makeParam(7, record8);
    AddLookData data = lookAt(0, -40);
    auto* element = add(*param, playback, levelElement(7, 90, 1, 25, 60), data);
    EXPECT_EQ(element->fadeTime, 0);
    const auto texts = PrintCapture::texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("Assert: 'fadeTime >= 0' is FALSE") != std::string::npos;
    }));
    refreshAt(*param, 0);
    EXPECT_EQ(param->fxSum, 0);
    EXPECT_EQ(param->output, 90);
}

// The element traces are compiled in but switched off: a refresh logs nothing.
TEST_F(LtpPlayElTest, TracesAreOff)
{
    static_assert(!PlayElQdr::traceEnabled, "play element traces stay off");
    static int traced = 0;
    const auto sink = [](unsigned int category, long, const char*, void*) {
        if (category >= logTraceCategory && category < logTraceCategory + 8)
            ++traced;
    };
    addLogSink(sink, nullptr);
    const auto param = makeParam(7, record8);
    add(*param, playback, levelElement(7, 90, 1, fullTable, 60), lookAt(0, 10));
    refreshAt(*param, 5);
    refreshAt(*param, 20);
    removeLogSink(sink, nullptr);
    EXPECT_EQ(traced, 0);
}

} // namespace
